#include "toolkit/x11/maximize_refusal.h"

#include "toolkit/x11/x11_calls.h"

#include <QByteArray>
#include <QWidget>

#include <algorithm>

namespace {

constexpr std::uint32_t kRemoveState = 0;
constexpr std::uint32_t kFromApplication = 1;

bool MaximizeAllowed(const QWidget* window) {
    return window->windowFlags() & Qt::WindowMaximizeButtonHint;
}

} // namespace

void RefuseMaximizing(QWidget* window, const QByteArray& eventType, const void* message) {
    if (MaximizeAllowed(window))
        return;
    const auto* change =
        X11EventOfType<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    if (!change)
        return;
    xcb_connection_t* connection = X11Connection();
    static const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
    if (change->atom != state || change->state != XCB_PROPERTY_NEW_VALUE)
        return;
    // Qt reports a maximized state only for both axes at once; either one
    // alone leaves the window as large as the screen along it.
    static const xcb_atom_t vertical = InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT");
    static const xcb_atom_t horizontal = InternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const auto states = ReadProperty(connection, change->window, state, XCB_ATOM_ATOM, 64);
    const auto atoms = Values32(states.get());
    if (std::ranges::find(atoms, vertical) == atoms.end() &&
        std::ranges::find(atoms, horizontal) == atoms.end())
        return;
    SendToWindowManager(connection, change->window, state,
                        {kRemoveState, vertical, horizontal, kFromApplication, 0});
}

void RefuseMaximizedState(QWidget* window) {
    if (!MaximizeAllowed(window) && window->windowState() & Qt::WindowMaximized)
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
}
