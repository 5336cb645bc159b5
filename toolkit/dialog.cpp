#include "toolkit/dialog.h"

#include "toolkit/data_exchange.h"
#include "toolkit/qt/dialog_units.h"
#include "toolkit/qt/idle_after_painting.h"
#include "toolkit/qt/window_widget.h"
#include "toolkit/win_app.h"
#include "toolkit/x11/frame_extents.h"
#include "toolkit/x11/screen_rects.h"
#include "toolkit/x11/window_loss.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_WM_DESTROY()
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// How soon a dialog's place is read again while the window manager's answer
// is not yet seen: its moves follow a request within milliseconds, even on
// a busy machine.
constexpr int kRelookMs = 50;

// Escape and Enter that no control used go to the dialog as WM_KEYDOWN.
class DialogKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        UINT virtualKey = 0;
        if (key == Qt::Key_Escape)
            virtualKey = VK_ESCAPE;
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            virtualKey = VK_RETURN;
        CWnd* dialog = CWnd::FromWidget(qobject_cast<QWidget*>(watched));
        if (!virtualKey || !dialog)
            return false;
        event->accept();
        dialog->SendMessage(WM_KEYDOWN, virtualKey, 0);
        return true;
    }
};

// Runs its action each time the watched window has moved.
class MoveWatch : public QObject {
  public:
    MoveWatch(QObject* parent, std::function<void()> onMoved)
        : QObject(parent), m_onMoved(std::move(onMoved)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            m_onMoved();
        return false;
    }

  private:
    std::function<void()> m_onMoved;
};

// Along one axis, in device pixels: twice where a window of the length
// starts centred over another, kept within the screen's area.
int TwiceCentredStart(int overStart, int overLength, int length, int areaStart, int areaEnd) {
    const int centred = 2 * overStart + overLength - length;
    return std::max(2 * areaStart, std::min(centred, 2 * (areaEnd + 1 - length)));
}

// The window that owns a dialog: the top-level window of its parent, or
// without a parent the application's main window.
CWnd* OwnerOf(CWnd* pParentWnd) {
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    if (!parent || !parent->GetWidget())
        return nullptr;
    CWnd* topLevel = CWnd::FromWidget(parent->GetWidget()->window());
    return topLevel ? topLevel : parent;
}

QFont TemplateFont(const DialogTemplate& dialog) {
    return (dialog.style & DS_SETFONT) ? DialogFont(dialog.lpszFaceName, dialog.nPointSize)
                                       : QApplication::font();
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

// The controls must outlive the window, whose destruction reaches them.
CDialog::~CDialog() {
    if (GetWidget())
        DestroyWindow();
}

int CDialog::DoModal() {
    const DialogTemplate* dialog = DialogResource::Find(m_nIDTemplate);
    if (!dialog)
        return -1;
    CWnd* owner = OwnerOf(m_pParentWnd);
    // The owner may go while the dialog runs; its widget tells.
    const QPointer<QWidget> ownerWidget = owner ? owner->GetWidget() : nullptr;
    const bool disableOwner = owner && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);

    m_nModalResult = -1;
    m_bEnded = false;
    m_bWindowLost = false;
    if (CreateFromTemplate(*dialog, owner))
        RunModalLoop();

    owner = CWnd::FromWidget(ownerWidget);
    if (owner && disableOwner)
        owner->EnableWindow(TRUE);
    // A window destroyed under the dialog took the activation with it.
    const bool wasActive = GetWidget() && (GetWidget()->isActiveWindow() ||
                                           (m_bWindowLost && !QApplication::activeWindow()));
    if (GetWidget())
        DestroyWindow();
    if (owner && wasActive)
        owner->GetWidget()->activateWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_pModalLoop)
        m_pModalLoop->exit();
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

CDialogControl* CDialog::GetControl(int nID) const {
    for (const auto& control : m_controls) {
        if (control->GetDlgCtrlID() == static_cast<UINT>(nID))
            return control.get();
    }
    return nullptr;
}

std::vector<CDialogControl*> CDialog::GetRadioGroup(int nIDFirst) const {
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        if (m_controls[index]->GetDlgCtrlID() == static_cast<UINT>(nIDFirst))
            return RadioButtonsFrom(index);
    }
    return {};
}

std::vector<CDialogControl*> CDialog::RadioButtonsFrom(std::size_t first) const {
    std::vector<CDialogControl*> radios;
    for (std::size_t index = first; index < m_controls.size(); ++index) {
        CDialogControl* control = m_controls[index].get();
        if (index > first && (control->GetStyle() & WS_GROUP))
            break;
        if (control->IsRadioButton())
            radios.push_back(control);
    }
    return radios;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE || (message == WM_KEYDOWN && wParam == VK_ESCAPE)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        SendMessage(WM_COMMAND, MAKEWPARAM(EnterCommand(), BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

int CDialog::EnterCommand() const {
    const auto* focused = dynamic_cast<const CDialogControl*>(
        CWnd::FromWidget(GetWidget() ? GetWidget()->focusWidget() : nullptr));
    if (focused && focused->IsPushButton())
        return static_cast<int>(focused->GetDlgCtrlID());
    for (const auto& control : m_controls) {
        if (control->IsDefaultButton())
            return static_cast<int>(control->GetDlgCtrlID());
    }
    return IDOK;
}

// A window destroyed while its loop runs ends the loop.
void CDialog::OnDestroy() {
    if (m_pModalLoop)
        m_pModalLoop->exit();
    CWnd::OnDestroy();
}

// The window and with it every control window is gone: so are the controls.
void CDialog::PostNcDestroy() {
    m_controls.clear();
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& dialog, CWnd* pOwner) {
    const QFont font = TemplateFont(dialog);
    const CSize baseUnits = DialogBaseUnits(font);
    const CRect client = DialogUnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, baseUnits);

    CREATESTRUCT cs;
    cs.hwndParent = pOwner;
    cs.style = dialog.style & ~(WS_CHILD | WS_VISIBLE);
    cs.lpszName = dialog.lpszTitle;
    cs.x = client.left;
    cs.y = client.top;
    cs.cx = client.Width();
    cs.cy = client.Height();
    if (!CreateFromStruct(cs))
        return FALSE;

    QWidget* widget = GetWidget();
    // A disabled owner disables the windows it owns; the dialog must take input.
    widget->setEnabled(true);
    // The window system then keeps the dialog above its owner, and lets no
    // request to close the owner through while the dialog runs.
    widget->setWindowModality(Qt::WindowModal);
    widget->setFont(font);
    widget->setFixedSize(widget->size());
    widget->installEventFilter(new DialogKeys(widget));
    if (!CreateControls(dialog, baseUnits))
        return FALSE;
    GroupRadioButtons();
    CenterOver(pOwner);
    if (OnInitDialog())
        FocusFirstTabStop();
    return GetWidget() != nullptr;
}

BOOL CDialog::CreateControls(const DialogTemplate& dialog, CSize baseUnits) {
    for (const DialogItemTemplate& item : dialog.items) {
        auto control = std::make_unique<CDialogControl>(item);
        if (!control->CreateInDialog(
                this, DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, baseUnits)))
            return FALSE;
        m_controls.push_back(std::move(control));
    }
    return TRUE;
}

// Each group of radio buttons keeps exactly one of them checked once the
// player has clicked one.
void CDialog::GroupRadioButtons() {
    for (std::size_t index = 0; index < m_controls.size(); ++index) {
        if (index > 0 && !(m_controls[index]->GetStyle() & WS_GROUP))
            continue;
        const std::vector<CDialogControl*> radios = RadioButtonsFrom(index);
        if (radios.empty())
            continue;
        auto* group = new QButtonGroup(GetWidget());
        for (CDialogControl* radio : radios)
            group->addButton(qobject_cast<QAbstractButton*>(radio->GetWidget()));
    }
}

// Centred over the owner, or the screen without one, and kept on the
// screen: the dialog's whole window, decorations included, over the
// owner's whole window. The dialog's decorations are those the window
// manager says it will give, or else the best guess until it publishes
// them, when the dialog is centred again.
void CDialog::CenterOver(const CWnd* pOwner) {
    QWidget* ownerWindow = pOwner ? pOwner->GetWidget()->window() : nullptr;
    m_pCenteredOver = ownerWindow && ownerWindow->isVisible() ? ownerWindow : nullptr;
    CenterWithDecorations(ExpectedFrameExtents(GetWidget()));
    if (auto* widget = dynamic_cast<WindowWidget*>(GetWidget()))
        widget->SetOnDecorations([this] { RecenterForDecorations(); });
    m_nCorrections = 0;
    m_nRelooks = 0;
    m_correctedFrom.reset();
    GetWidget()->installEventFilter(new MoveWatch(GetWidget(), [this] { CorrectCentring(); }));
}

void CDialog::CenterWithDecorations(const QMargins& decorations) {
    QWidget* widget = GetWidget();
    m_centeredWith = decorations;
    const QScreen* screen = m_pCenteredOver ? m_pCenteredOver->screen() : widget->screen();
    const QRect area = screen->availableGeometry();
    const QRect over = m_pCenteredOver ? m_pCenteredOver->frameGeometry() : area;
    QRect frame(QPoint(0, 0), widget->size().grownBy(decorations));
    frame.moveCenter(over.center());
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    // Placed by its client area, which stands where the decorations counted put it.
    widget->setGeometry(
        QRect(frame.topLeft() + QPoint(decorations.left(), decorations.top()), widget->size()));
}

void CDialog::RecenterForDecorations() {
    QWidget* widget = GetWidget();
    if (const auto extents = PublishedFrameExtents(widget); extents && *extents != m_centeredWith) {
        const auto before = RectsOnScreen(widget);
        const QRect asked = widget->geometry();
        CenterWithDecorations(*extents);
        // A correction on its way is overtaken: the place asked for now is
        // the one the manager answers, and until it does, what is read is
        // the place before.
        m_correctedFrom.reset();
        if (widget->geometry() != asked && before)
            m_correctedFrom = before->client.topLeft();
    }
    m_nCorrections = 0;
    m_nRelooks = 0;
    CorrectCentring();
}

// Once shown, the dialog's place is checked on the screen in device pixels,
// where the window manager has put it with the decorations it has given,
// and corrected there: a manager that tells no decorations (i3) takes the
// place asked for as its frame's, and at 1.5 the logical pixels of the
// decorations and of the owner's place are each a device pixel off, and
// logical coordinates reach only two device pixels of three. A few
// corrections at most, while the manager is placing it: the player may move
// it afterwards.
void CDialog::CorrectCentring() {
    QWidget* widget = GetWidget();
    if (!widget || m_nCorrections >= kMaxCorrections)
        return;
    // Read while the manager is still taking the window over, or between
    // its moves of the frame and of the window in it, the frame is not
    // around the window, and the rectangles say nothing.
    auto placed = [](const std::optional<ScreenRects>& rects) {
        return rects && rects->outer.contains(rects->client);
    };
    const auto rects = RectsOnScreen(widget);
    // Until the manager has answered the last move, what is read is the
    // place before it. Its answer brings no event where it leaves the
    // window where Qt put it when asked, nor does its last move of the
    // frame: the rectangles are read again shortly.
    if (!placed(rects) || rects->client.topLeft() == m_correctedFrom) {
        if (rects && m_nRelooks < kMaxRelooks) {
            ++m_nRelooks;
            QTimer::singleShot(kRelookMs, widget, [this] { CorrectCentring(); });
        }
        return;
    }
    const qreal ratio = widget->devicePixelRatioF();
    const QScreen* screen = m_pCenteredOver ? m_pCenteredOver->screen() : widget->screen();
    const QRect logicalArea = screen->availableGeometry();
    const QRect area(QPoint(qRound(logicalArea.left() * ratio), qRound(logicalArea.top() * ratio)),
                     QPoint(qRound((logicalArea.right() + 1) * ratio) - 1,
                            qRound((logicalArea.bottom() + 1) * ratio) - 1));
    const auto owner = m_pCenteredOver ? RectsOnScreen(m_pCenteredOver) : std::nullopt;
    if (m_pCenteredOver && !placed(owner))
        return;
    const QRect over = owner ? owner->outer : area;
    const QRect& outer = rects->outer;
    const QPoint twiceTarget(
        TwiceCentredStart(over.left(), over.width(), outer.width(), area.left(), area.right()),
        TwiceCentredStart(over.top(), over.height(), outer.height(), area.top(), area.bottom()));
    const QPoint twiceMiss = twiceTarget - 2 * outer.topLeft();
    // As near as whole pixels come.
    if (std::abs(twiceMiss.x()) <= 1 && std::abs(twiceMiss.y()) <= 1) {
        m_nCorrections = kMaxCorrections;
        return;
    }
    // The client area moves with the whole window.
    ++m_nCorrections;
    m_nRelooks = 0;
    m_correctedFrom = rects->client.topLeft();
    MoveOnScreen(widget, rects->client.topLeft() + twiceMiss / 2);
}

void CDialog::FocusFirstTabStop() {
    for (const auto& control : m_controls) {
        const DWORD style = control->GetStyle();
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && control->IsWindowEnabled()) {
            control->SetFocus();
            return;
        }
    }
}

// EndDialog during OnInitDialog ends the dialog before it is ever shown. A
// window destroyed from outside ends it as Cancel does: nobody is left to
// answer it.
void CDialog::RunModalLoop() {
    if (m_bEnded)
        return;
    QWidget* widget = GetWidget();
    widget->show();
    widget->activateWindow();
    QEventLoop loop;
    m_pModalLoop = &loop;
    const WindowLossWatch watch(widget, [this] {
        m_bWindowLost = true;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (!m_bEnded)
            EndDialog(IDCANCEL);
    });
    loop.exec(QEventLoop::DialogExec);
    m_pModalLoop = nullptr;
}

void PrepareDialogFontsWhenIdle() {
    RunWhenIdleAfterPainting([] {
        // Measuring the base units finds the face and loads the font.
        DialogResource::ForEach(
            [](const DialogTemplate& dialog) { DialogBaseUnits(TemplateFont(dialog)); });
    });
}
