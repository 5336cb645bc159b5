#include "toolkit/x11/manager_events.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

bool IsPressOrFocusOffer(const QWidget* window, const QByteArray& eventType, const void* message) {
    const WId id = window->internalWinId();
    if (const auto* press =
            X11EventOfType<xcb_button_press_event_t>(eventType, message, XCB_BUTTON_PRESS))
        return press->event == id;
    const auto* offer =
        X11EventOfType<xcb_client_message_event_t>(eventType, message, XCB_CLIENT_MESSAGE);
    if (!offer || offer->window != id || offer->format != 32)
        return false;
    xcb_connection_t* connection = X11Connection();
    static const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = InternAtom(connection, "WM_TAKE_FOCUS");
    return offer->type == protocols && offer->data.data32[0] == takeFocus;
}

bool IsGeometryReport(const QWidget* window, const QByteArray& eventType, const void* message) {
    const auto* report =
        X11EventOfType<xcb_configure_notify_event_t>(eventType, message, XCB_CONFIGURE_NOTIFY);
    return report && report->window == window->internalWinId();
}
