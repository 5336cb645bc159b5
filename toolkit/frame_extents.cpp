/*
 * Asks an X11 window manager how wide a border it will put round a window, so that the margins can
 * be known before the window is mapped. RequestFrameExtents first checks that the root window
 * lists the request as supported, then sends it and polls the window's own property until four
 * values appear or the time runs out. Each atom or property lookup waits for the server's reply,
 * so the calling thread is blocked throughout. Zero margins come back without an X11 connection,
 * support or an answer, just as for a window without a border.
 */
#include "toolkit/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

// How long a window manager that says it answers is waited for.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(200);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

// Replies from xcb are allocated with malloc and belong to the caller, so they go back through
// free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, read into a reply.
ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t count) {
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
}

bool WindowManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const auto supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    // A property that is not set still gets a reply, but with format 0, so this also covers a root
    // window without the list.
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    // The length is in bytes, four to an atom; the 1024 asked for above counts atoms.
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

} // namespace

QMargins RequestFrameExtents(QWidget* window) {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerAnswers(connection, root, request))
        return {};

    // winId creates the native window if there is none yet, so the request can name a window not
    // yet shown.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    do {
        const auto answer = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        // Four 32-bit values make 16 bytes; until the property is set the length is 0 and polling
        // goes on.
        if (answer && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 16) {
            // Left, right, top, bottom in device pixels, each rounded to
            // logical ones as the window's own frame geometry will be.
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
            const qreal ratio = window->devicePixelRatioF();
            auto logical = [ratio](std::uint32_t device) {
                return static_cast<int>(std::lround(device / ratio));
            };
            // QMargins takes left, top, right, bottom, so the middle values swap: 2, 2, 37, 2 at
            // ratio 1.5 gives left 1, top 25, right 1, bottom 1.
            return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}
