#include "toolkit/x11/frame_extents.h"

#include "toolkit/x11/x11_calls.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// How long after the request a window manager's answer is waited for, at
// most: one that answers does so within a few milliseconds, and the wait
// is over before it began when the window took that long to build.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(25);
constexpr auto kPollInterval = std::chrono::milliseconds(1);

std::optional<QMargins> g_lastKnown;
std::optional<std::chrono::steady_clock::time_point> g_askedAt;

xcb_atom_t ExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    return extents;
}

bool WindowManagerAnswers(xcb_connection_t* connection, xcb_atom_t request) {
    const auto supported =
        ReadProperty(connection, RootWindow(connection), InternAtom(connection, "_NET_SUPPORTED"),
                     XCB_ATOM_ATOM, 1024);
    const auto atoms = Values32(supported.get());
    return std::ranges::find(atoms, request) != atoms.end();
}

} // namespace

void AskFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerAnswers(connection, request))
        return;
    SendToWindowManager(connection, static_cast<xcb_window_t>(window->winId()), request, {});
    g_askedAt = std::chrono::steady_clock::now();
}

std::optional<QMargins> PublishedFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    // A window not yet made on the server has none; asking would make it.
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!id)
        return std::nullopt;
    const auto answer = ReadProperty(connection, id, ExtentsAtom(connection), XCB_ATOM_CARDINAL, 4);
    const auto v = Values32(answer.get());
    if (v.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom in device pixels, each rounded to logical
    // ones as the window's own frame geometry will be.
    const qreal ratio = window->devicePixelRatioF();
    auto logical = [ratio](std::uint32_t device) {
        return static_cast<int>(std::lround(device / ratio));
    };
    g_lastKnown = QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
    return g_lastKnown;
}

std::optional<QMargins> AnsweredFrameExtents(QWidget* window) {
    if (!g_askedAt)
        return PublishedFrameExtents(window);
    const auto deadline = *g_askedAt + kAnswerTimeout;
    g_askedAt.reset();
    while (true) {
        if (const auto extents = PublishedFrameExtents(window))
            return extents;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

QMargins ExpectedFrameExtents(QWidget* window) {
    return PublishedFrameExtents(window).value_or(g_lastKnown.value_or(QMargins()));
}

bool IsFrameExtentsChange(const QWidget* window, const QByteArray& eventType, const void* message) {
    const auto* change =
        X11EventOfType<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    return change && change->window == window->internalWinId() &&
           change->atom == ExtentsAtom(X11Connection());
}
