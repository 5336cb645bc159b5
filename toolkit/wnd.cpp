/*
 * Ties each window object to a Qt widget and runs its messages. Creation lets PreCreateWindow
 * adjust a structure, builds the widget from it, places it and sends WM_CREATE. SendMessage
 * records the message on a shared stack and passes it through WindowProc to the command route or
 * the message table, then to the default handling if nobody took it. Sizes and positions are given
 * in client or outer coordinates and converted to widget geometry on the way in and out.
 * Destruction sends WM_DESTROY, takes the child windows down, cuts the link to the widget and only
 * then lets the object free itself.
 */
#include "toolkit/wnd.h"

#include "toolkit/message_box.h"
#include "toolkit/qt/idle_after_painting.h"
#include "toolkit/qt/top_level_size.h"
#include "toolkit/qt/window_widget.h"
#include "toolkit/win_app.h"

#include <QApplication>
#include <QPointer>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;

namespace {

// AttachWidget sets this property, DestroyWindow clears it and FromWidget reads it, so a widget
// leads to its window only between those two.
constexpr const char* kWndProperty = "toolkit.wnd";

// The messages being handled, innermost last, so that Default() knows which.
struct HandledMessage {
    CWnd* wnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// One stack for all windows. It lives outside any window object, so an entry can still be popped
// after its window has deleted itself.
std::vector<HandledMessage>& HandledMessages() {
    static std::vector<HandledMessage> stack;
    return stack;
}

Qt::WindowFlags TopLevelFlags(const CREATESTRUCT& cs) {
    // CustomizeWindowHint drops Qt's default decorations, leaving those added below from the style
    // bits.
    Qt::WindowFlags flags = (cs.style & WS_POPUP) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so a plain non-zero test would give a
    // title bar to a window that has only a border.
    if ((cs.style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (cs.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (cs.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (cs.style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The windows within a top-level window that keep records of their
// paintings, shown with it or hidden in it, paint ahead.
void PaintAheadWithin(QWidget* window, bool shown) {
    // The search goes down through all levels. isVisibleTo answers whether a child would be seen
    // once the window is shown, which works while the window itself is still hidden.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        auto* widget = dynamic_cast<WindowWidget*>(child);
        if (widget && widget->isVisibleTo(window) == shown)
            widget->PaintAhead();
    }
}

// Those shown with a top-level window about to be shown paint ahead of its
// showing. Those hidden in it, as a pop-up is, paint ahead once it has
// painted and is idle, so that a first showing finds its fonts and its
// text ready and comes as quick as any other.
void PaintAheadOfShowing(QWidget* window) {
    PaintAheadWithin(window, true);
    RunWhenIdleAfterPainting([window = QPointer<QWidget>(window)] {
        if (window)
            PaintAheadWithin(window, false);
    });
}

} // namespace

CWnd::CWnd() = default;

// Virtual calls made from here reach CWnd's own versions, so PostNcDestroy is the empty one and
// cannot delete the object a second time. A window that deletes itself there arrives with
// m_pWidget already null.
CWnd::~CWnd() {
    if (m_pWidget)
        DestroyWindow();
}

// Null for a widget that belongs to no window, since an unset property yields a null pointer. The
// cast is valid because AttachWidget stores exactly a CWnd pointer.
CWnd* CWnd::FromWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    return static_cast<CWnd*>(widget->property(kWndProperty).value<void*>());
}

void CWnd::AttachWidget(QWidget* widget) {
    m_pWidget = widget;
    widget->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
}

// With contents margins of 2 this is (2, 2), so a child asked for at (10, 5) in the client area
// sits at (12, 7) in the parent widget.
QPoint CWnd::ClientOrigin() const {
    return m_pWidget ? m_pWidget->contentsRect().topLeft() : QPoint();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const CRect& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd;
    cs.hMenu = nID;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = dwStyle | WS_CHILD;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    // The hook may change any field, so the structure is used only after it returns; a refusal
    // leaves no widget behind.
    if (!PreCreateWindow(cs))
        return FALSE;
    return CreateFromStruct(cs);
}

QWidget* CWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
    const bool clientEdge = (cs.dwExStyle & WS_EX_CLIENTEDGE) != 0;
    if (cs.style & WS_CHILD)
        return new WindowWidget(this, parentWidget, Qt::Widget, clientEdge);
    return new WindowWidget(this, parentWidget, TopLevelFlags(cs), clientEdge);
}

BOOL CWnd::CreateFromStruct(CREATESTRUCT& cs) {
    CWnd* parent = cs.hwndParent;
    QWidget* parentWidget = nullptr;
    // A child sits directly in its parent's widget, while a top-level window is owned by the
    // parent's outermost window.
    if (parent && parent->m_pWidget)
        parentWidget = (cs.style & WS_CHILD) ? parent->m_pWidget.data() : parent->m_pWidget->window();
    if ((cs.style & WS_CHILD) && !parentWidget)
        return FALSE;

    // Stored before the widget is made and WM_CREATE is sent, so both see the identifier and the
    // styles as PreCreateWindow left them.
    m_nID = cs.hMenu;
    m_dwStyle = cs.style;
    m_dwExStyle = cs.dwExStyle;
    QWidget* widget = CreateWidget(cs, parentWidget);
    AttachWidget(widget);
    if (cs.lpszName)
        widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    if (cs.style & WS_CHILD) {
        widget->setGeometry(QRect(parent->ClientOrigin() + QPoint(cs.x, cs.y), QSize(cs.cx, cs.cy)));
    } else {
        if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT)
            widget->move(cs.x, cs.y);
        if (cs.cx != CW_USEDEFAULT && cs.cx > 0 && cs.cy > 0)
            ResizeTopLevel(widget, QSize(cs.cx, cs.cy));
    }
    if (cs.style & WS_DISABLED)
        widget->setEnabled(false);

    // A handler refuses creation by returning -1. DestroyWindow may then free the object, as a
    // view does, so no member is touched afterwards and the caller must not use such an object
    // after FALSE.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if ((cs.style & WS_VISIBLE) && m_pWidget)
        m_pWidget->show();
    return m_pWidget ? TRUE : FALSE;
}

// The order matters: WM_DESTROY arrives while the widget and the children still exist, the
// children go next, and OnNcDestroy comes last because it may delete the object. A call without a
// widget returns FALSE.
BOOL CWnd::DestroyWindow() {
    if (!m_pWidget)
        return FALSE;
    QWidget* widget = m_pWidget;
    widget->hide();
    SendMessage(WM_DESTROY, 0, 0);

    // Collected first, because destroying one child can run handlers that change the list of
    // children. A child that has gone or lost its window meanwhile gives null from FromWidget and
    // is skipped.
    std::vector<QPointer<QWidget>> children;
    for (QObject* object : widget->children()) {
        if (auto* child = qobject_cast<QWidget*>(object); child && FromWidget(child))
            children.emplace_back(child);
    }
    for (const QPointer<QWidget>& child : children) {
        if (CWnd* wnd = FromWidget(child))
            wnd->DestroyWindow();
    }

    widget->setProperty(kWndProperty, QVariant());
    if (auto* own = dynamic_cast<WindowWidget*>(widget))
        own->Detach();
    m_pWidget = nullptr;
    // The widget may be delivering the very event that led here.
    widget->deleteLater();
    OnNcDestroy();
    return TRUE;
}

// Losing the main window ends the program: the quit is queued, so the message loop stops only
// after the current event has returned.
void CWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    PostNcDestroy(); // may delete this
}

// Synchronous: the result is ready on return. Handlers may send further messages, each pushed
// above the one it interrupts and popped before that one continues.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HandledMessages().push_back({this, message, wParam, lParam});
    const LRESULT result = WindowProc(message, wParam, lParam);
    HandledMessages().pop_back(); // 'this' may be gone by now
    return result;
}

// Valid only while a message is being handled, since it reads the top of the stack. The values are
// copied into the call before a nested message can grow the vector and move its entries.
LRESULT CWnd::Default() {
    const HandledMessage& current = HandledMessages().back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means handled, whatever the result is; FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    *pResult = entry->pfn(this, wParam, lParam, nullptr);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the command's identifier, the high word a signed code: 0xFFFF0064 gives
    // identifier 100 and code -1.
    return OnCmdMsg(LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)), nullptr, nullptr);
}

// Only WM_CLOSE has an effect. The 0 for the rest also lets an unhandled WM_CREATE succeed.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE)
        DestroyWindow();
    return 0;
}

// These base handlers pass on the message as it was sent, through Default(), so arguments changed
// by an override have no influence.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnDestroy() { Default(); }

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget)
        return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    // A top-level window's first picture is its final one, as the window
    // system paints it before it composes the screen.
    if (nCmdShow != SW_HIDE && !wasVisible && m_pWidget->isWindow())
        PaintAheadOfShowing(m_pWidget);
    m_pWidget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    if (!m_pWidget)
        return FALSE;
    // Starting from the present rectangle keeps whatever the flags exclude; with both SWP_NOMOVE
    // and SWP_NOSIZE, Place finds nothing to change.
    QRect rect = PlacedRect();
    if (!(nFlags & SWP_NOMOVE))
        rect.moveTo(x, y);
    if (!(nFlags & SWP_NOSIZE))
        rect.setSize(QSize(cx, cy));
    Place(rect);
    if (pWndInsertAfter == &wndTop && !(nFlags & SWP_NOZORDER))
        m_pWidget->raise();
    if (nFlags & SWP_SHOWWINDOW)
        m_pWidget->show();
    if (nFlags & SWP_HIDEWINDOW)
        m_pWidget->hide();
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (!m_pWidget)
        return;
    // Nothing is repainted for a window that keeps its rectangle. One that
    // changes its size is repainted whole, with what it uncovers, by the
    // window system; one that only moves is repainted here.
    const QSize before = m_pWidget->size();
    if (Place(QRect(x, y, nWidth, nHeight)) && bRepaint && m_pWidget->size() == before)
        m_pWidget->update();
}

// The inverse of the shift in Place: with a parent origin of (2, 2), a child at (12, 7) in the
// widget is reported at (10, 5). Needs a widget and, for a child, a parent window.
QRect CWnd::PlacedRect() const {
    if (m_pWidget->isWindow())
        return m_pWidget->frameGeometry();
    return m_pWidget->geometry().translated(-GetParent()->ClientOrigin());
}

bool CWnd::Place(const QRect& rect) {
    if (rect == PlacedRect())
        return false;
    if (m_pWidget->isWindow()) {
        // Also false here, so MoveWindow does not repaint for a request that was not carried out.
        if (SizeHeldByWindowSystem(m_pWidget))
            return false;
        // The rectangle is the outer one, window-system decorations included.
        const QSize decorations = m_pWidget->frameGeometry().size() - m_pWidget->size();
        // Not moved where it is: a window placed by the program is no
        // longer one the window manager places.
        if (rect.topLeft() != PlacedRect().topLeft())
            m_pWidget->move(rect.topLeft());
        // Qt sizes the inside: with a frame of 408 by 330 around a widget of 400 by 300, a request
        // for 500 by 400 becomes 492 by 370.
        ResizeTopLevel(m_pWidget, rect.size() - decorations);
    } else {
        m_pWidget->setGeometry(rect.translated(GetParent()->ClientOrigin()));
    }
    return true;
}

void CWnd::GetClientRect(CRect* lpRect) const {
    // A window smaller than its edge has an empty client area, not a negative one.
    const QSize size =
        m_pWidget ? m_pWidget->contentsRect().size().expandedTo(QSize(0, 0)) : QSize(0, 0);
    *lpRect = CRect(0, 0, size.width(), size.height());
}

void CWnd::GetWindowRect(CRect* lpRect) const {
    if (!m_pWidget) {
        *lpRect = CRect();
        return;
    }
    // In screen coordinates. The far edges are computed as left plus width because QRect's right()
    // is one less: left 100 and width 50 give 150, not 149.
    const QRect outer = m_pWidget->isWindow()
                            ? m_pWidget->frameGeometry()
                            : QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
    *lpRect = CRect(outer.left(), outer.top(), outer.left() + outer.width(),
                    outer.top() + outer.height());
}

CWnd* CWnd::GetParent() const {
    if (!m_pWidget)
        return nullptr;
    // For an owned top-level window this is the owner's outermost window, which need not be the
    // one passed at creation.
    return FromWidget(m_pWidget->parentWidget());
}

CFrameWnd* CWnd::GetParentFrame() const {
    // The search starts at the parent, so a frame does not find itself.
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (CFrameWnd* frame = wnd->AsFrameWnd())
            return frame;
    }
    return nullptr;
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (!m_pWidget)
        return;
    // The whole client area, not the window's edge.
    const QRect rect = lpRect ? QRect(ClientOrigin() + QPoint(lpRect->left, lpRect->top),
                                      QSize(lpRect->Width(), lpRect->Height()))
                              : m_pWidget->contentsRect();
    // Other kinds of widget have no use for bErase and are simply scheduled for repainting.
    if (auto* window = dynamic_cast<WindowWidget*>(m_pWidget.data()))
        window->Invalidate(rect, bErase != FALSE, !lpRect);
    else
        m_pWidget->update(rect);
}

void CWnd::UpdateWindow() {
    // repaint() paints before returning, where update() would wait for the event loop.
    if (m_pWidget && m_pWidget->isVisible())
        m_pWidget->repaint();
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_pWidget)
        m_pWidget->setWindowTitle(QString::fromUtf8(lpszString ? lpszString : ""));
}

CWnd* CWnd::SetFocus() {
    // Read before the focus moves; null if the focus was on no widget or on one without a window
    // of ours.
    CWnd* previous = FromWidget(QApplication::focusWidget());
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
    return previous;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_pWidget)
        return FALSE;
    // Qt also counts a widget as disabled when an ancestor is, so the result may reflect the
    // parent's state.
    const BOOL wasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_pWidget && m_pWidget->isEnabled(); }

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!m_pWidget)
        return nullptr;
    // Direct children only; if several share an identifier, the first in the widget's list wins.
    for (QObject* object : m_pWidget->children()) {
        CWnd* child = FromWidget(qobject_cast<QWidget*>(object));
        if (child && child->m_nID == static_cast<UINT>(nID))
            return child;
    }
    return nullptr;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // The box is owned by the outermost window, or by none when this window has no widget.
    return ShowMessageBox(m_pWidget ? m_pWidget->window() : nullptr, lpszText, lpszCaption, nType);
}
