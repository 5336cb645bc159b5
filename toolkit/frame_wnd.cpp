#include "toolkit/frame_wnd.h"

#include "toolkit/icon_resource.h"
#include "toolkit/menu_bar.h"
#include "toolkit/qt/top_level_size.h"
#include "toolkit/qt/window_widget.h"
#include "toolkit/view.h"
#include "toolkit/win_app.h"
#include "toolkit/x11/frame_extents.h"
#include "toolkit/x11/window_loss.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    if (!MenuResource::Find(nIDResource))
        return FALSE;
    m_nIDResource = nIDResource;

    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd;
    cs.x = cs.y = CW_USEDEFAULT;
    cs.cx = cs.cy = CW_USEDEFAULT;
    cs.style = dwDefaultStyle;
    cs.lpszName = ""; // the program has no title string for its frame
    if (!PreCreateWindow(cs) || !CreateFromStruct(cs))
        return FALSE; // a window that failed in WM_CREATE has freed this frame

    RecalcLayout();
    for (QWidget* child : GetWidget()->findChildren<QWidget*>()) {
        if (CWnd* wnd = FromWidget(child))
            wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
    }
    TakeOffDecorations();
    return TRUE;
}

// The menu and icon are there before WM_CREATE, so the client area that the
// frame's creation sees already lies below the menu bar.
QWidget* CFrameWnd::CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) {
    QWidget* widget = CWnd::CreateWidget(cs, parentWidget);
    if (const MenuResource* menu = MenuResource::Find(m_nIDResource))
        m_pMenuBar = new MenuBar(*menu, widget);
    widget->setWindowIcon(IconResource::Load(m_nIDResource));
    // A frame whose window another client destroyed is a destroyed frame,
    // and ends the program as closing it does. Not while the window's
    // destruction is being told: the frame is destroyed from the loop.
    m_pWindowLoss = std::make_unique<WindowLossWatch>(widget, [this, widget] {
        QMetaObject::invokeMethod(
            widget, [this] { EndAfterWindowLoss(); }, Qt::QueuedConnection);
    });
    return widget;
}

// The boxes the frame owned go with it: each modal one is closed, as by its
// close box, which ends its loop and the command that opened it; then the
// frame is destroyed.
void CFrameWnd::EndAfterWindowLoss() {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        modal->close();
        QMetaObject::invokeMethod(
            widget, [this] { EndAfterWindowLoss(); }, Qt::QueuedConnection);
        return;
    }
    DestroyWindow();
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The size created with is the outer one: the decorations the window
    // manager is going to add come off it, asked for now and taken off as
    // soon as they are known.
    if (lpCreateStruct->cx != CW_USEDEFAULT && lpCreateStruct->cx > 0 && lpCreateStruct->cy > 0) {
        m_creationSize = QSize(lpCreateStruct->cx, lpCreateStruct->cy);
        m_sizeFromCreation = GetWidget()->size();
        AskFrameExtents(GetWidget());
        if (auto* widget = dynamic_cast<WindowWidget*>(GetWidget()))
            widget->SetOnDecorations([this] { TakeOffDecorations(); });
    }
    // The window has its size now: fit the menu bar to it.
    RecalcLayout();
    return CWnd::OnCreate(lpCreateStruct);
}

// Once the frame is made, before it is first shown, where the window
// manager has answered by then, so that it places a window of the outer
// size; otherwise once it is mapped, before its first painting fits it,
// where the manager publishes them then; otherwise once it publishes them.
// A manager that does not answer is waited for a moment at most, once
// after the request and once after the mapping. Once the frame has been
// sized otherwise, its size stays.
void CFrameWnd::TakeOffDecorations() {
    QWidget* widget = GetWidget();
    // Sized otherwise, as by its first painting, it waits for none.
    if (widget->size() != m_sizeFromCreation)
        return;
    std::optional<QMargins> extents;
    switch (m_decorationsStage) {
    case DecorationsStage::BeforeShowing:
        extents = AnsweredFrameExtents(widget);
        m_decorationsStage = DecorationsStage::AtMapping;
        break;
    case DecorationsStage::AtMapping:
        extents = MappedFrameExtents(widget);
        m_decorationsStage = DecorationsStage::AfterMapping;
        break;
    case DecorationsStage::AfterMapping:
        extents = PublishedFrameExtents(widget);
        break;
    }
    if (!extents || *extents == m_decorationsTakenOff)
        return;
    m_decorationsTakenOff = *extents;
    ResizeTopLevel(widget, m_creationSize.shrunkBy(*extents).expandedTo({1, 1}));
    m_sizeFromCreation = widget->size();
    RecalcLayout();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A size the window system gave beyond the limits, for instance one
    // asked for without a window manager, is taken back before it is painted;
    // not one the window system holds.
    QWidget* widget = GetWidget();
    const QSize limited = widget->size().boundedTo(widget->maximumSize());
    if (limited != widget->size() && !SizeHeldByWindowSystem(widget))
        widget->resize(limited);
    else
        RecalcLayout();
}

// As small as the menu bar and the status bar, so that the frame stays a
// window the player can take hold of; no larger than its screen shows, or
// than the program itself made it, so that no size asked for from outside
// costs more than a screenful of painting.
void CFrameWnd::SetSizeLimits(int barHeight) {
    QWidget* widget = GetWidget();
    QSize smallest(0, barHeight);
    if (m_pMenuBar)
        smallest += QSize(m_pMenuBar->sizeHint().width(), m_pMenuBar->sizeHint().height());
    if (widget->minimumSize() != smallest)
        widget->setMinimumSize(smallest);
    if (const QScreen* screen = widget->screen()) {
        // Until limited, the largest size the program made it is its size.
        const bool unlimited = widget->maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QSize largest = (unlimited ? widget->size() : widget->maximumSize())
                                  .expandedTo(screen->availableGeometry().size());
        if (largest != widget->maximumSize())
            widget->setMaximumSize(largest);
    }
}

void CFrameWnd::RecalcLayout() {
    if (!GetWidget())
        return;
    if (m_pMenuBar)
        m_pMenuBar->FitToFrame();
    CRect client;
    GetClientRect(&client);
    CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR);
    CRect barRect;
    if (bar)
        bar->GetWindowRect(&barRect);
    SetSizeLimits(barRect.Height());
    if (bar) {
        client.bottom -= barRect.Height();
        bar->MoveWindow(0, client.bottom, client.Width(), barRect.Height());
    }
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(0, 0, client.Width(), std::max(0, client.Height()));
}

CView* CFrameWnd::GetActiveView() const {
    // A view whose window is gone is no longer anyone's active view.
    return static_cast<CView*>(FromWidget(m_pActiveView));
}

void CFrameWnd::SetActiveView(CView* pViewNew) {
    m_pActiveView = pViewNew ? pViewNew->GetWidget() : nullptr;
}

// The command route: the active view, this frame's own table, the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (CView* view = GetActiveView())
        view->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}
