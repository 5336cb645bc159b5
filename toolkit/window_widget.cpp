#include "toolkit/window_widget.h"

#include "toolkit/wnd.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

WindowWidget::WindowWidget(CWnd* wnd, QWidget* parent, Qt::WindowFlags flags, bool clientEdge)
    : QWidget(parent, flags), m_pWnd(wnd), m_bClientEdge(clientEdge) {
    if (clientEdge)
        setContentsMargins(kClientEdge, kClientEdge, kClientEdge, kClientEdge);
}

bool WindowWidget::event(QEvent* event) {
    // Activating a top-level window gives it the keyboard focus, as the
    // frame expects in order to hand it on to its view.
    if (event->type() == QEvent::WindowActivate && isWindow() && m_pWnd)
        m_pWnd->SendMessage(WM_SETFOCUS, 0, 0);
    return QWidget::event(event);
}

void WindowWidget::paintEvent(QPaintEvent*) {
    if (m_bClientEdge)
        PaintClientEdge();
    if (m_pWnd)
        m_pWnd->SendMessage(WM_PAINT, 0, 0);
}

// The sunken edge: dark above and left, light below and right, two lines deep.
void WindowWidget::PaintClientEdge() {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Filled one-pixel rows and columns, so the edge stays exact at any
    // device pixel ratio.
    auto edge = [&](int inset, QColor topLeft, QColor bottomRight) {
        const int length = width() - 2 * inset;
        const int depth = height() - 2 * inset;
        painter.fillRect(inset, inset, length - 1, 1, topLeft);
        painter.fillRect(inset, inset, 1, depth - 1, topLeft);
        painter.fillRect(inset, bottom - inset, length, 1, bottomRight);
        painter.fillRect(right - inset, inset, 1, depth, bottomRight);
    };
    edge(0, QColor(160, 160, 160), QColor(255, 255, 255));
    edge(1, QColor(105, 105, 105), QColor(227, 227, 227));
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
    if (event->button() == Qt::LeftButton)
        SendMouse(WM_LBUTTONDOWN, event);
    else if (event->button() == Qt::RightButton)
        SendMouse(WM_RBUTTONDOWN, event);
}

// The second press of a double click arrives as its own message.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        SendMouse(WM_LBUTTONDBLCLK, event);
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
    if (m_pWnd) {
        const QSize client = contentsRect().size().expandedTo(QSize(0, 0));
        m_pWnd->SendMessage(WM_SIZE, 0, MAKELPARAM(client.width(), client.height()));
    }
}
