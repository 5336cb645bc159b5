/*
 * Measures where a window stands by asking the X server, and sends the request that moves one. The
 * widget form settles that there is a connection, a native window and a viewable state, then
 * passes the identifier to the other form, which finds the top-level ancestor and measures both
 * windows. Each query waits for its reply, and a missing reply gives an empty result.
 */
#include "toolkit/x11/screen_rects.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

#include <cstdint>

namespace {

// The rectangle of a window on the screen, inside its border or with it.
std::optional<QRect> OnScreen(xcb_connection_t* connection, xcb_window_t window, bool withBorder) {
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    // The geometry's own x and y count from the parent, which may be a frame, so the window's
    // inner corner is translated to the root instead.
    const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, RootWindow(connection), 0, 0),
        nullptr));
    if (!geometry || !origin)
        return std::nullopt;
    const int border = withBorder ? geometry->border_width : 0;
    // The translated corner lies inside the border: a 300 x 200 window at (102, 52) with border 2
    // gives (100, 50), 304 x 204.
    return QRect(origin->dst_x - border, origin->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

} // namespace

std::optional<ScreenRects> RectsOnScreen(const QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    // Reading internalWinId() creates no native window; it is zero until one exists.
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!connection || !id)
        return std::nullopt;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    return RectsOnScreen(connection, id);
}

std::optional<ScreenRects> RectsOnScreen(xcb_connection_t* connection, xcb_window_t window) {
    const std::optional<xcb_window_t> frame = TopLevelAncestor(connection, window);
    if (!frame)
        return std::nullopt;
    const auto outer = OnScreen(connection, *frame, true);
    const auto client = OnScreen(connection, window, false);
    if (!outer || !client)
        return std::nullopt;
    return ScreenRects{*outer, *client};
}

void MoveOnScreen(const QWidget* window, QPoint clientTopLeft) {
    xcb_connection_t* connection = X11Connection();
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!connection || !id)
        return;
    // Negative positions keep their bits: -5 travels as 4294967291 and the server reads -5.
    const std::uint32_t place[] = {static_cast<std::uint32_t>(clientTopLeft.x()),
                                   static_cast<std::uint32_t>(clientTopLeft.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(connection);
}
