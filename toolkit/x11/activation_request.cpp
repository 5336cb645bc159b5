/*
 * Builds a _NET_ACTIVE_WINDOW request for a window that already exists on the server.
 */
#include "toolkit/x11/activation_request.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

void AskToActivate(const QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    // internalWinId() is 0 until the native window exists; winId() would create it here.
    if (!connection || !window->internalWinId())
        return;
    static const xcb_atom_t activate = InternAtom(connection, "_NET_ACTIVE_WINDOW");
    // From an application (1), at no time of its own.
    SendToWindowManager(connection, static_cast<xcb_window_t>(window->internalWinId()), activate,
                        {1, XCB_CURRENT_TIME, 0, 0, 0});
}
