#include "toolkit/x11/frame_extents.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// How long a window manager that says it answers is waited for.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(200);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

bool WindowManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const auto supported = ReadProperty(connection, root, InternAtom(connection, "_NET_SUPPORTED"),
                                        XCB_ATOM_ATOM, 1024);
    const auto atoms = Values32(supported.get());
    return std::ranges::find(atoms, request) != atoms.end();
}

} // namespace

QMargins RequestFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return {};
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerAnswers(connection, RootWindow(connection), request))
        return {};

    const auto id = static_cast<xcb_window_t>(window->winId());
    SendToWindowManager(connection, id, request, {});

    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
    do {
        const auto answer = ReadProperty(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (const auto v = Values32(answer.get()); v.size() == 4) {
            // Left, right, top, bottom in device pixels, each rounded to
            // logical ones as the window's own frame geometry will be.
            const qreal ratio = window->devicePixelRatioF();
            auto logical = [ratio](std::uint32_t device) {
                return static_cast<int>(std::lround(device / ratio));
            };
            return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}
