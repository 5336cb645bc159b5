#include "toolkit/x11/selection_bytes.h"

#include "toolkit/x11/x11_calls.h"

#include <poll.h>

#include <cstdint>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// The next event the test accepts, waiting at most the timeout for it;
// null when it does not come or the connection fails.
template <typename Accept>
XcbReply<xcb_generic_event_t> WaitForEvent(xcb_connection_t* connection,
                                           std::chrono::milliseconds timeout, Accept accept) {
    const Clock::time_point deadline = Clock::now() + timeout;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!xcb_connection_has_error(connection)) {
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if (accept(event.get()))
                return event;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count()) + 1) < 0)
            break;
    }
    return nullptr;
}

// The whole property, taken off the window: taking it off is what asks an
// owner sending in pieces for the next piece.
XcbReply<xcb_get_property_reply_t> TakeProperty(xcb_connection_t* connection, xcb_window_t window,
                                                xcb_atom_t property) {
    return XcbReply<xcb_get_property_reply_t>(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 1, window, property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                               nullptr));
}

QByteArray Bytes(xcb_get_property_reply_t* reply) {
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
}

// A large text comes in pieces (INCR): each new value of the property is
// the next piece, an empty one the end.
std::optional<QByteArray> ReadPieces(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, std::chrono::milliseconds timeout) {
    QByteArray text;
    while (WaitForEvent(connection, timeout, [&](const xcb_generic_event_t* event) {
        const auto* changed = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && changed->atom == property &&
               changed->state == XCB_PROPERTY_NEW_VALUE;
    })) {
        const XcbReply<xcb_get_property_reply_t> piece = TakeProperty(connection, window, property);
        if (!piece)
            return std::nullopt;
        if (xcb_get_property_value_length(piece.get()) == 0)
            return text;
        text += Bytes(piece.get());
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> ReadUtf8Selection(Selection selection,
                                            std::chrono::milliseconds timeout) {
    // Only a program on X11 reads X selections; its display is the one
    // DISPLAY names, as the program takes no display argument.
    if (!X11Connection())
        return std::nullopt;
    const Connection own(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = own.get();
    if (xcb_connection_has_error(connection))
        return std::nullopt;
    const xcb_atom_t name =
        InternAtom(connection, selection == Selection::Clipboard ? "CLIPBOARD" : "PRIMARY");
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    const xcb_atom_t incr = InternAtom(connection, "INCR");
    const xcb_atom_t property = InternAtom(connection, "PASTED_TEXT");

    // A window of its own, told of the changes of its properties.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, RootWindow(connection), -1, -1, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(connection, window, name, utf8, property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    const XcbReply<xcb_generic_event_t> answer =
        WaitForEvent(connection, timeout, [](const xcb_generic_event_t* event) {
            return (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        });
    if (!answer ||
        reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_NONE)
        return std::nullopt;
    const XcbReply<xcb_get_property_reply_t> value = TakeProperty(connection, window, property);
    if (!value || (value->type != incr && value->format != 8))
        return std::nullopt;
    if (value->type == incr)
        return ReadPieces(connection, window, property, timeout);
    return Bytes(value.get());
}
