#include "toolkit/qt/window_widget.h"

#include "toolkit/qt/double_click.h"
#include "toolkit/qt/fill_run.h"
#include "toolkit/wayland/compositor_size.h"
#include "toolkit/wnd.h"
#include "toolkit/x11/activation_request.h"
#include "toolkit/x11/frame_extents.h"
#include "toolkit/x11/manager_events.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <utility>
#include <vector>

namespace {

constexpr auto kRaiseSettle = std::chrono::milliseconds(50);

// A window's own events: record the painting that an invalidation asked
// for, and later, past the paintings of that moment, forget that the record
// stands for the window as it is.
const QEvent::Type kRecordPainting = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kRecordPast = static_cast<QEvent::Type>(QEvent::registerEventType());

// One for the whole program: a double click needs both presses on one window.
DoubleClickTracker& Presses() {
    static DoubleClickTracker tracker(
        static_cast<unsigned long>(QApplication::styleHints()->mouseDoubleClickInterval()));
    return tracker;
}

} // namespace

WindowWidget::WindowWidget(CWnd* wnd, QWidget* parent, Qt::WindowFlags flags, bool clientEdge)
    : QWidget(parent, flags), m_pWnd(wnd), m_bClientEdge(clientEdge), m_maximizeRefusal(this),
      m_givenSize(this) {
    if (clientEdge)
        setContentsMargins(kClientEdge, kClientEdge, kClientEdge, kClientEdge);
}

WindowWidget::~WindowWidget() {
    Presses().Forget(this);
}

bool WindowWidget::event(QEvent* event) {
    if (event->type() == kRecordPainting) {
        m_bRecordingPosted = false;
        if (m_bWholeInvalid && m_pWnd && isVisible()) {
            const QSize size = this->size();
            update(RecordPainting(QRegion()));
            // The painting that follows draws from the record, unless the
            // recorded one resized the window.
            m_bRecordCurrent = this->size() == size;
            ForgetRecordSoon();
        }
        return true;
    }
    if (event->type() == kRecordPast) {
        m_bRecordCurrent = false;
        return true;
    }
    // Qt gives a native window it makes the widget's smallest and largest
    // sizes, not its base size, which the window manager counts its size
    // steps from (see toolkit/qt/top_level_size.h).
    if (event->type() == QEvent::WinIdChange && isWindow() && windowHandle() &&
        !baseSize().isEmpty())
        windowHandle()->setBaseSize(baseSize());
    if (event->type() == QEvent::WindowActivate && isWindow() && m_pWnd) {
        if (TakesInput()) {
            // Activating a top-level window gives it the keyboard focus, as
            // the frame expects in order to hand it on to its view.
            m_pWnd->SendMessage(WM_SETFOCUS, 0, 0);
        } else {
            BringModalToFront();
        }
    }
    // A window under a modal box is as good as disabled, whether or not
    // anything disabled it: a dialog under its message box.
    if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) &&
        isWindow()) {
        m_bBlocked = event->type() == QEvent::WindowBlocked;
        UpdateFocusAcceptance();
    }
    return QWidget::event(event);
}

bool WindowWidget::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (isWindow()) {
        // A window manager may maximize a window that has no maximize box.
        if (m_maximizeRefusal.OnNativeEvent(eventType, message))
            return true;
        if (IsGeometryReport(this, eventType, message))
            m_givenSize.OnGeometryReport();
        if (m_onDecorations && IsFrameExtentsChange(this, eventType, message))
            m_onDecorations();
        if (!TakesInput() && IsPressOrFocusOffer(this, eventType, message)) {
            BringModalToFront();
            // A manager may raise the window it was clicked on only once it
            // has let the click through: the modal window comes up again
            // after it.
            QTimer::singleShot(kRaiseSettle, this, &WindowWidget::BringModalToFront);
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

bool WindowWidget::TakesInput() const {
    return isEnabled() && !m_bBlocked;
}

// Nor does a click give a window that takes no input the keyboard, even for
// a moment.
void WindowWidget::UpdateFocusAcceptance() {
    if (QWindow* window = isWindow() ? windowHandle() : nullptr)
        window->setFlag(Qt::WindowDoesNotAcceptFocus, !TakesInput());
}

// Clicked or offered the keyboard while a modal window disables it, a
// window brings that modal window to the front with the keyboard, whatever
// the window manager raised: a disabled window takes no focus. The windows
// the modal one is over come up with it, each above the one it is over: a
// dialog between the frame and its message box stays above the frame.
void WindowWidget::BringModalToFront() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this)
        return;
    std::vector<QWidget*> stack;
    for (QWidget* over = modal; over && over != this;
         over = over->parentWidget() ? over->parentWidget()->window() : nullptr)
        stack.push_back(over);
    for (auto window = stack.rbegin(); window != stack.rend(); ++window) {
        (*window)->raise();
        if (*window != modal)
            AskToActivate(*window);
    }
    modal->activateWindow();
}

// Disabled, our own windows refuse input but keep their look: a frame behind
// a modal dialog does not turn grey. Controls are not ours and do grey.
void WindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isWindow()) {
        if (OnWayland())
            AskCompositorToRestore(this);
        else
            m_maximizeRefusal.OnWindowStateChange();
    }
    if (event->type() == QEvent::EnabledChange) {
        UpdateFocusAcceptance();
        if (!isEnabled()) {
            m_enabledPalette = palette();
            QPalette look = *m_enabledPalette;
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = static_cast<QPalette::ColorRole>(role);
                look.setBrush(QPalette::Disabled, colorRole,
                              look.brush(QPalette::Active, colorRole));
            }
            setPalette(look);
        } else if (m_enabledPalette) {
            setPalette(*m_enabledPalette);
            m_enabledPalette.reset();
        }
    }
    QWidget::changeEvent(event);
}

void WindowWidget::SetClassBackground(const QColor& colour) {
    m_classBackground = colour;
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bErasePending = true;
}

void WindowWidget::RequestErase() {
    if (m_classBackground)
        m_bErasePending = true;
}

void WindowWidget::Invalidate(const QRect& rect, bool erase, bool wholeClient) {
    if (erase)
        RequestErase();
    m_bRecordCurrent = false;
    // The window's pixels may still change while the input is handled:
    // the painting is recorded once it has been.
    if (wholeClient && !erase && m_bKeepsRecords && isVisible()) {
        m_bWholeInvalid = true;
        if (!m_bRecordingPosted) {
            m_bRecordingPosted = true;
            QCoreApplication::postEvent(this, new QEvent(kRecordPainting));
        }
        return;
    }
    update(rect);
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    m_paintingRegion = event->region();
    if (m_bErasePending) {
        m_bErasePending = false;
        QPainter(this).fillRect(contentsRect(), *m_classBackground);
    }
    if (m_bClientEdge)
        PaintClientEdge();
    if (m_pWnd && m_bKeepsRecords)
        PaintFromRecord(event->region());
    else if (m_pWnd)
        m_pWnd->SendMessage(WM_PAINT, 0, 0);
    m_paintingRegion = QRegion();
}

void WindowWidget::PaintFromRecord(const QRegion& region) {
    if (std::exchange(m_bRecordCurrent, false)) {
        QPainter painter(this);
        m_record.Replay(painter, region);
        return;
    }
    if (m_bWholeInvalid) {
        // Invalidated whole and painted before its recording came: painted
        // as it is recorded, and the rest of what changed painted at once.
        update(RecordPainting(region));
        return;
    }
    // Painted as any window is; what it painted is sent again with the next
    // recording, since the record may not show it.
    m_pWnd->SendMessage(WM_PAINT, 0, 0);
    m_unpainted += region;
}

// The window's painting, recorded; where it differs from the one before,
// beyond what is painted now.
QRegion WindowWidget::RecordPainting(const QRegion& painted) {
    PaintRecord& record = m_spareRecord;
    record.Restart(devicePixelRatio(), logicalDpiY());
    m_pRecording = &record;
    m_pWnd->SendMessage(WM_PAINT, 0, 0);
    m_pRecording = nullptr;
    m_bWholeInvalid = false;
    if (!record.Placed()) {
        // It drew without a device context, which no record can stand for.
        m_bKeepsRecords = false;
        return contentsRect();
    }
    // A painting of all of it leaves nothing for later.
    QRegion changed;
    if (!(QRegion(record.Reach()) - painted).isEmpty())
        changed = record.ChangedSince(m_record) + m_unpainted - painted;
    m_unpainted = QRegion();
    std::swap(m_record, record);
    return changed;
}

void WindowWidget::PaintAhead() {
    if (!m_pWnd || !m_bKeepsRecords)
        return;
    // Painted into an image of the pixel format an X server's backing store
    // has, so that the fonts and the images of text the painting makes are
    // ready for the painting on the screen; the erase stays due for that.
    const qreal ratio = devicePixelRatio();
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const bool erasePending = m_bErasePending;
    render(&image, QPoint(), QRegion(), RenderFlags());
    m_bErasePending = erasePending;
}

// Should the painting that the record was made for not come, the next one
// records anew.
void WindowWidget::ForgetRecordSoon() {
    QCoreApplication::postEvent(this, new QEvent(kRecordPast), Qt::LowEventPriority);
}

// The sunken edge: dark above and left, light below and right, two lines deep.
void WindowWidget::PaintClientEdge() {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Filled one-pixel rows and columns, so the edge stays exact at any
    // device pixel ratio, gathered into one run of fills: the same on every
    // painting, it is copied from its images after the first.
    FillRun fills;
    auto edge = [&](int inset, QColor topLeft, QColor bottomRight) {
        const int length = width() - 2 * inset;
        const int depth = height() - 2 * inset;
        fills.Add(QRect(inset, inset, length - 1, 1), topLeft.rgb());
        fills.Add(QRect(inset, inset, 1, depth - 1), topLeft.rgb());
        fills.Add(QRect(inset, bottom - inset, length, 1), bottomRight.rgb());
        fills.Add(QRect(right - inset, inset, 1, depth), bottomRight.rgb());
    };
    edge(0, QColor(160, 160, 160), QColor(255, 255, 255));
    edge(1, QColor(105, 105, 105), QColor(227, 227, 227));
    fills.Flush(painter, DeviceOf(painter));
}

void WindowWidget::SendMouse(unsigned message, QMouseEvent* event) {
    if (!m_pWnd)
        return;
    const QPoint client = event->position().toPoint() - contentsRect().topLeft();
    // A press on the edge is outside the client area and not the window's click.
    if (!QRect(QPoint(0, 0), contentsRect().size()).contains(client))
        return;
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    m_pWnd->SendMessage(message, flags, MAKELPARAM(client.x(), client.y()));
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    Press(event);
}

// The library's own double clicks count presses anywhere in the top-level
// window and several pixels apart; each press is judged by our rule instead.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event);
}

void WindowWidget::Press(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    if (!left && event->button() != Qt::RightButton)
        return;
    const MousePress press{this, static_cast<unsigned>(event->button()),
                           static_cast<unsigned long>(event->timestamp()),
                           event->globalPosition().toPoint()};
    switch (Presses().Classify(press)) {
    case PressKind::ButtonDown:
        SendMouse(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, event);
        break;
    case PressKind::DoubleClick:
        SendMouse(left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK, event);
        break;
    case PressKind::Repeat:
        break;
    }
}

// Unlike a plain widget, a window is not repainted when it gains or loses
// the focus.
void WindowWidget::focusInEvent(QFocusEvent*) {
    if (m_pWnd)
        m_pWnd->SendMessage(WM_SETFOCUS, 0, 0);
}

void WindowWidget::focusOutEvent(QFocusEvent*) {}

// Closing is the window's decision: WM_CLOSE, whose default destroys it.
void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (m_pWnd)
        m_pWnd->SendMessage(WM_CLOSE, 0, 0);
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RequestErase();
    if (m_pWnd) {
        const QSize client = contentsRect().size().expandedTo(QSize(0, 0));
        m_pWnd->SendMessage(WM_SIZE, 0, MAKELPARAM(client.width(), client.height()));
    }
}

// A child window that moves away or hides uncovers its parent, which erases
// what it uncovers before painting it.
void WindowWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    EraseBeneath();
}

void WindowWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    EraseBeneath();
}

void WindowWidget::EraseBeneath() {
    if (!isWindow())
        if (auto* parent = dynamic_cast<WindowWidget*>(parentWidget()))
            parent->RequestErase();
}
