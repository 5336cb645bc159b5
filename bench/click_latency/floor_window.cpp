// The floor of the click benchmark: the least a program can do to answer a
// click or a key on X, in plain xcb. It fills a patch under the click, or
// in its top left corner for a key, each in the other of two colours each
// time, so that every answer changes its pixels, and ends when its window
// is closed.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr std::uint16_t kSide = 400;
constexpr std::uint16_t kPatch = 40;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0,
                                              static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen->white_pixel,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                        XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kSide, kSide, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1,
                        &deleteWindow);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, nullptr);
    xcb_map_window(connection, window);
    xcb_flush(connection);

    const std::uint32_t colours[] = {0x404040, 0xC08080};
    unsigned clicks = 0, keys = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::uint8_t type = event->response_type & 0x7F;
        unsigned* answers = &keys;
        std::int16_t x = 0, y = 0;
        if (type == XCB_BUTTON_PRESS) {
            answers = &clicks;
            const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
            x = static_cast<std::int16_t>(press->event_x - kPatch / 2);
            y = static_cast<std::int16_t>(press->event_y - kPatch / 2);
        } else if (type == XCB_CLIENT_MESSAGE &&
                   reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] ==
                       deleteWindow) {
            std::free(event);
            break;
        } else if (type != XCB_KEY_PRESS) {
            answers = nullptr;
        }
        if (answers) {
            const std::uint32_t colour = colours[(*answers)++ % 2];
            xcb_change_gc(connection, gc, XCB_GC_FOREGROUND, &colour);
            const xcb_rectangle_t patch = {x, y, kPatch, kPatch};
            xcb_poly_fill_rectangle(connection, window, gc, 1, &patch);
            xcb_flush(connection);
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}
