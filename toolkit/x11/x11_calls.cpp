/*
 * Wraps single xcb requests for the rest of the window code. The queries send and wait in one
 * step, and their replies are held in XcbReply, which frees them. Errors are not collected, so a
 * failed query shows only as a null reply, which the functions here turn into an empty result or
 * pass on to the caller.
 */
#include "toolkit/x11/x11_calls.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstring>

xcb_connection_t* X11Connection() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
    // Read from the setup data received on connecting, so it costs no round trip; the connection
    // must be a working one. The root is that of the first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::optional<xcb_window_t> TopLevelAncestor(xcb_connection_t* connection, xcb_window_t window) {
    while (true) {
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return std::nullopt;
        // With window 30 in frame 20 under the root, the first pass climbs to 20 and the second
        // returns it. The root itself has no parent and is returned as it is.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool onlyIfExists) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists,
                                              static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr));
    // A failed request and, with onlyIfExists, an unknown name both end as XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    return Atom(connection, name, false);
}

xcb_atom_t ExistingAtom(xcb_connection_t* connection, const char* name) {
    return Atom(connection, name, true);
}

XcbReply<xcb_get_property_reply_t> ReadProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property, xcb_atom_t type,
                                                std::uint32_t count) {
    // The 0 before the window leaves the property in place; a value longer than count is cut
    // there.
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
}

std::span<const std::uint32_t> Values32(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 32)
        return {};
    // The accessors take a non-const reply but only read it. The span points into the reply, so
    // the reply must outlive it.
    auto* self = const_cast<xcb_get_property_reply_t*>(reply);
    // The length is in bytes: 12 bytes make 3 values.
    return {static_cast<const std::uint32_t*>(xcb_get_property_value(self)),
            static_cast<std::size_t>(xcb_get_property_value_length(self)) / 4};
}

void SendToWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                         const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data.data(), sizeof message.data.data32);
    // The mask picks the receivers: clients that selected either event on the root, as a window
    // manager does.
    xcb_send_event(connection, 0, RootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
