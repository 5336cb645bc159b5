#include "toolkit/window_loss.h"

#include <QCoreApplication>
#include <xcb/xproto.h>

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
    if (m_bLost || !m_pWindow || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    const WId window = m_pWindow->internalWinId();
    if (!window || destroyed->window != window)
        return false;
    m_bLost = true;
    m_onLost();
    return false;
}
