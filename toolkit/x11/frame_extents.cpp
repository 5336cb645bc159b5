#include "toolkit/x11/frame_extents.h"

#include "toolkit/x11/screen_rects.h"
#include "toolkit/x11/x11_calls.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// How long after the request, or after the mapping, a window manager's
// decorations are waited for, at most: one that publishes them does so
// within a few milliseconds, and the wait after the request is over before
// it began when the window took that long to build. On a busy machine the
// manager is about as slow as the program: there the wait is as long as the
// program took from its start to the request, up to a limit.
constexpr auto kAnswerTimeout = std::chrono::milliseconds(25);
constexpr auto kBusyAnswerTimeout = std::chrono::milliseconds(100);
constexpr auto kPollInterval = std::chrono::milliseconds(1);

// About when the program started: static data is made before main().
const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

std::optional<QMargins> g_lastKnown;
std::optional<std::chrono::steady_clock::time_point> g_askedAt;
std::chrono::steady_clock::duration g_answerTimeout = kAnswerTimeout;

xcb_atom_t ExtentsAtom(xcb_connection_t* connection) {
    static const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    return extents;
}

bool WindowManagerSupports(xcb_connection_t* connection, xcb_atom_t atom) {
    const auto supported =
        ReadProperty(connection, RootWindow(connection), InternAtom(connection, "_NET_SUPPORTED"),
                     XCB_ATOM_ATOM, 1024);
    const auto atoms = Values32(supported.get());
    return std::ranges::find(atoms, atom) != atoms.end();
}

// Left, right, top and bottom in device pixels, as _NET_FRAME_EXTENTS has them.
using DeviceExtents = std::array<std::uint32_t, 4>;

std::optional<DeviceExtents> ExtentsProperty(xcb_connection_t* connection, xcb_window_t window) {
    const auto answer =
        ReadProperty(connection, window, ExtentsAtom(connection), XCB_ATOM_CARDINAL, 4);
    const auto v = Values32(answer.get());
    if (v.size() != 4)
        return std::nullopt;
    return DeviceExtents{v[0], v[1], v[2], v[3]};
}

// The decorations of a manager that publishes none (i3): the frame it put
// the window in, around the window. None while the window is in no frame.
std::optional<DeviceExtents> FrameAround(xcb_connection_t* connection, xcb_window_t window) {
    const std::optional<ScreenRects> rects = RectsOnScreen(connection, window);
    if (!rects || rects->outer == rects->client || !rects->outer.contains(rects->client))
        return std::nullopt;
    const QRect& outer = rects->outer;
    const QRect& client = rects->client;
    return DeviceExtents{static_cast<std::uint32_t>(client.left() - outer.left()),
                         static_cast<std::uint32_t>(outer.right() - client.right()),
                         static_cast<std::uint32_t>(client.top() - outer.top()),
                         static_cast<std::uint32_t>(outer.bottom() - client.bottom())};
}

} // namespace

void AskFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!WindowManagerSupports(connection, request))
        return;
    SendToWindowManager(connection, static_cast<xcb_window_t>(window->winId()), request, {});
    g_askedAt = std::chrono::steady_clock::now();
    g_answerTimeout = std::clamp<std::chrono::steady_clock::duration>(
        *g_askedAt - g_programStart, kAnswerTimeout, kBusyAnswerTimeout);
}

std::optional<QMargins> PublishedFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return std::nullopt;
    // A window not yet made on the server has none; asking would make it.
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    if (!id)
        return std::nullopt;
    const std::optional<DeviceExtents> v =
        WindowManagerSupports(connection, ExtentsAtom(connection)) ? ExtentsProperty(connection, id)
                                                                   : FrameAround(connection, id);
    if (!v)
        return std::nullopt;
    // Each rounded to logical pixels as the window's own frame geometry will be.
    const qreal ratio = window->devicePixelRatioF();
    auto logical = [ratio](std::uint32_t device) {
        return static_cast<int>(std::lround(device / ratio));
    };
    g_lastKnown = QMargins(logical((*v)[0]), logical((*v)[2]), logical((*v)[1]), logical((*v)[3]));
    return g_lastKnown;
}

namespace {

std::optional<QMargins> PublishedBy(QWidget* window,
                                    std::chrono::steady_clock::time_point deadline) {
    while (true) {
        if (const auto extents = PublishedFrameExtents(window))
            return extents;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace

std::optional<QMargins> AnsweredFrameExtents(QWidget* window) {
    if (!g_askedAt)
        return PublishedFrameExtents(window);
    const auto deadline = *g_askedAt + g_answerTimeout;
    g_askedAt.reset();
    return PublishedBy(window, deadline);
}

std::optional<QMargins> MappedFrameExtents(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !WindowManagerSupports(connection, ExtentsAtom(connection)))
        return PublishedFrameExtents(window);
    return PublishedBy(window, std::chrono::steady_clock::now() + g_answerTimeout);
}

QMargins ExpectedFrameExtents(QWidget* window) {
    return PublishedFrameExtents(window).value_or(g_lastKnown.value_or(QMargins()));
}

bool IsFrameExtentsChange(const QWidget* window, const QByteArray& eventType, const void* message) {
    const WId id = window->internalWinId();
    // A manager that publishes no decorations has made its frame around the
    // window by the time it maps it.
    if (const auto* map =
            X11EventOfType<xcb_map_notify_event_t>(eventType, message, XCB_MAP_NOTIFY))
        return map->window == id;
    const auto* change =
        X11EventOfType<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
    return change && change->window == id && change->atom == ExtentsAtom(X11Connection());
}
