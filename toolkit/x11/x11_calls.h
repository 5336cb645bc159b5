#pragma once
// Small calls on the program's own X11 connection, for the requests the
// window layer makes of the window manager and the properties it reads.

#include <xcb/xcb.h>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

// The connection Qt's X11 platform uses; null on any other platform.
xcb_connection_t* X11Connection();

// A native event as an X11 event of the given type, sent by another client
// or not; null for another type or another platform's event.
template <typename Event>
const Event* X11EventOfType(const QByteArray& eventType, const void* message, std::uint8_t type) {
    if (eventType != "xcb_generic_event_t")
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    return (event->response_type & 0x7f) == type ? static_cast<const Event*>(message) : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection);

// The window's ancestor just below the root: the frame a window manager put
// it in, or the window itself where it has none. None if the window is gone.
std::optional<xcb_window_t> TopLevelAncestor(xcb_connection_t* connection, xcb_window_t window);

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// The atom of a name only if some client named it before; XCB_ATOM_NONE if not.
xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name);

// A window's property, up to count 32-bit values of the given type.
XcbReply<xcb_get_property_reply_t> ReadProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, xcb_atom_t type,
                                                std::uint32_t count);

// The 32-bit values of a property read; none if it holds other values.
std::span<const std::uint32_t> Values32(const xcb_get_property_reply_t* reply);

// A client message about a window, sent to the root window, where a window
// manager takes its requests.
void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data);
