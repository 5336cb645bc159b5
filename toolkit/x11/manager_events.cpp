/*
 * Tests one native event at a time against a window's id and keeps nothing of the event; the atoms
 * and the input extension's opcode are looked up on first need and kept in function statics. A
 * press is tried in its core form, then in its input extension form, before the event is read as a
 * client message.
 */
#include "toolkit/x11/manager_events.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

#include <cstring>

namespace {

constexpr char kInputExtension[] = "XInputExtension";
// A pointer press of the input extension's version 2, through which Qt
// takes the mouse: its type, and where a device event names its window.
constexpr std::uint16_t kInputButtonPress = 4;
// In bytes from the event's start; it lies before byte 32, where xcb inserts its full sequence
// number, so the wire layout still holds.
constexpr std::size_t kDeviceEventWindow = 24;

std::uint8_t InputExtensionOpcode(xcb_connection_t* connection) {
    const XcbReply<xcb_query_extension_reply_t> reply(xcb_query_extension_reply(
        connection,
        xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(kInputExtension)),
                            kInputExtension),
        nullptr));
    // 0 can mean absent because extension opcodes start at 128.
    return reply && reply->present ? reply->major_opcode : 0;
}

bool IsPress(WId id, const QByteArray& eventType, const void* message) {
    if (const auto* press =
            X11EventOfType<xcb_button_press_event_t>(eventType, message, XCB_BUTTON_PRESS))
        return press->event == id;
    const auto* generic =
        X11EventOfType<xcb_ge_generic_event_t>(eventType, message, XCB_GE_GENERIC);
    if (!generic || generic->event_type != kInputButtonPress)
        return false;
    static const std::uint8_t opcode = InputExtensionOpcode(X11Connection());
    // Each extension numbers its generic events itself, so a 4 from another one is no press.
    if (!opcode || generic->extension != opcode)
        return false;
    std::uint32_t window = 0;
    std::memcpy(&window, static_cast<const char*>(message) + kDeviceEventWindow, sizeof window);
    return window == id;
}

} // namespace

bool IsPressOrFocusOffer(const QWidget* window, const QByteArray& eventType, const void* message) {
    const WId id = window->internalWinId();
    if (IsPress(id, eventType, message))
        return true;
    const auto* offer =
        X11EventOfType<xcb_client_message_event_t>(eventType, message, XCB_CLIENT_MESSAGE);
    // Only format 32 makes data32 the valid view of the message's data.
    if (!offer || offer->window != id || offer->format != 32)
        return false;
    xcb_connection_t* connection = X11Connection();
    static const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = InternAtom(connection, "WM_TAKE_FOCUS");
    // WM_PROTOCOLS carries other requests too, such as WM_DELETE_WINDOW; the first data word tells
    // which.
    return offer->type == protocols && offer->data.data32[0] == takeFocus;
}

bool IsGeometryReport(const QWidget* window, const QByteArray& eventType, const void* message) {
    const auto* report =
        X11EventOfType<xcb_configure_notify_event_t>(eventType, message, XCB_CONFIGURE_NOTIFY);
    return report && report->window == window->internalWinId();
}
