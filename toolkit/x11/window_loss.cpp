#include "toolkit/x11/window_loss.h"

#include "toolkit/x11/x11_calls.h"

#include <QCoreApplication>

WindowLossWatch::WindowLossWatch(QWidget* window, std::function<void()> onLost)
    : m_pWindow(window), m_onLost(std::move(onLost)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowLossWatch::~WindowLossWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The window's own structure events include its DestroyNotify. The window's
// identifier is read when the event comes, since it may have been made or
// remade after the watch began.
bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_bLost || !m_pWindow)
        return false;
    const auto* destroyed =
        X11EventOfType<xcb_destroy_notify_event_t>(eventType, message, XCB_DESTROY_NOTIFY);
    const WId window = m_pWindow->internalWinId();
    if (!destroyed || !window || destroyed->window != window)
        return false;
    m_bLost = true;
    m_onLost();
    return false;
}
