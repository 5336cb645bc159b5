// Starts one program on the X display and times, from just before its exec,
// the first mapping of a top-level window and the first painting of that
// window, then asks the window to close and waits for the program to end.
//
//   window_timer [--board X,Y | --drawings X,Y] [--settle MS] -- PROGRAM [ARGS...]
//
// Painted means: with --board, a 4 x 4 patch of the board colour
// RGB(64, 64, 64) at X,Y of the window; without it, the first time the
// window's contents are anything but one plain colour. Contents are looked
// at whenever the X server reports damage to the window, so the server is
// not kept busy by polling. After painting the program runs on for the
// settle time (500 ms unless given), so that its peak memory is that of a
// game on the screen, before it is asked to close; the changes of the
// window's size from its map to then are counted, and with --board the
// paintings of the board: the pictures put on the screen over its patch,
// each drawing reported by the server as it comes (the server's own at the
// map among them). --drawings X,Y counts those over the patch at X,Y of a
// program without a board, which is painted as without --board. Prints one
// line: "MAP_MS PAINTED_MS RESIZES PAINTINGS" (0 paintings without either).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include "bench/x_program/x_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <tuple>

namespace {

constexpr unsigned long kBoardColour = 0x404040;
constexpr int kPatch = 4;
constexpr int kTimeoutMs = 20000;

struct Options {
    std::optional<std::pair<int, int>> board;
    // Where the drawings are counted: the board's patch, or, for a program
    // without a board, the same place in its window.
    std::optional<std::pair<int, int>> patch;
    int settleMs = 500;
    char** command = nullptr;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const bool board = std::strcmp(argv[i], "--board") == 0;
        if ((board || std::strcmp(argv[i], "--drawings") == 0) && i + 1 < argc) {
            int x = 0, y = 0;
            if (std::sscanf(argv[++i], "%d,%d", &x, &y) != 2)
                Fail("window_timer", "--board and --drawings take X,Y");
            options.patch = std::make_pair(x, y);
            if (board)
                options.board = options.patch;
        } else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
            options.settleMs = std::max(0, std::atoi(argv[++i]));
        } else {
            Fail("window_timer", "usage: window_timer [--board X,Y | --drawings X,Y] [--settle MS] "
                                 "-- PROGRAM [ARGS...]");
        }
    }
    if (i + 1 >= argc)
        Fail("window_timer", "no program given");
    options.command = argv + i + 1;
    return options;
}

bool IsPainted(Display* display, Window window, const Options& options) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    int x = 0, y = 0, w = attributes.width, h = attributes.height;
    if (options.board) {
        std::tie(x, y) = *options.board;
        w = h = kPatch;
        if (x + w > attributes.width || y + h > attributes.height)
            return false;
    }
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0) & 0xFFFFFF;
    bool uniform = true;
    for (int py = 0; py < h && uniform; ++py)
        for (int px = 0; px < w && uniform; ++px)
            uniform = (XGetPixel(image, px, py) & 0xFFFFFF) == first;
    XDestroyImage(image);
    return options.board ? uniform && first == kBoardColour : !uniform;
}

// Whether a drawing the server reports on the mapped window covers the
// counted patch in the program's own window inside it.
bool CoversPatch(Display* display, Window mapped, const XRectangle& area, const Options& options) {
    if (!options.patch)
        return false;
    int x = 0, y = 0;
    Window unused = None;
    XTranslateCoordinates(display, ClientWindow(display, mapped), mapped, options.patch->first,
                          options.patch->second, &x, &y, &unused);
    return area.x < x + kPatch && x < area.x + area.width && area.y < y + kPatch &&
           y < area.y + area.height;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("window_timer", "cannot open the display");
    XSetErrorHandler(IgnoreXError);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("window_timer", "the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = StartProgram(options.command);
    if (child < 0)
        Fail("window_timer", "cannot fork");

    Window window = None;
    Damage damage = None, drawings = None;
    int paintings = 0;
    // Counts a report of the drawings object; false for any other event.
    const auto CountDrawing = [&](const XEvent& event) {
        if (event.type != damageEvent + XDamageNotify)
            return false;
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (notify.damage != drawings)
            return false;
        if (CoversPatch(display, window, notify.area, options))
            ++paintings;
        return true;
    };
    std::pair<int, int> size;
    int resizes = 0;
    const auto CountResize = [&](const XConfigureEvent& configure) {
        if (std::make_pair(configure.width, configure.height) != size)
            ++resizes;
        size = {configure.width, configure.height};
    };
    std::optional<double> mapMs, paintedMs;
    const int fd = ConnectionNumber(display);
    while (!paintedMs) {
        if (!XPending(display)) {
            pollfd pfd{fd, POLLIN, 0};
            if (MsSince(start) > kTimeoutMs || waitpid(child, nullptr, WNOHANG) == child)
                break;
            poll(&pfd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // The time the server's news arrived, not that of the look at it.
        const double arrivedMs = MsSince(start);
        if (event.type == MapNotify && window == None && event.xmap.event == root &&
            IsProgramWindow(display, event.xmap.window)) {
            mapMs = arrivedMs;
            window = event.xmap.window;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            drawings = XDamageCreate(display, window, XDamageReportRawRectangles);
            XSelectInput(display, window, StructureNotifyMask);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, window, &attributes))
                size = {attributes.width, attributes.height};
        } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
            CountResize(event.xconfigure);
            continue;
        } else if (CountDrawing(event) || event.type != damageEvent + XDamageNotify) {
            continue;
        }
        if (damage != None)
            XDamageSubtract(display, damage, None, None);
        if (window != None && IsPainted(display, ClientWindow(display, window), options))
            paintedMs = arrivedMs;
    }
    if (!mapMs || !paintedMs) {
        kill(-child, SIGKILL);
        Fail("window_timer", mapMs ? "the window was never painted" : "no window was mapped");
    }

    const Clock::time_point painted = Clock::now();
    while (MsSince(painted) < options.settleMs) {
        if (!XPending(display)) {
            pollfd pfd{fd, POLLIN, 0};
            poll(&pfd, 1, std::max(1, options.settleMs - static_cast<int>(MsSince(painted))));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureNotify && event.xconfigure.window == window)
            CountResize(event.xconfigure);
        CountDrawing(event);
    }
    XDamageDestroy(display, drawings);
    XDamageDestroy(display, damage);
    CloseProgram(display, ClientWindow(display, window), child);
    XCloseDisplay(display);
    std::printf("%.1f %.1f %d %d\n", *mapMs, *paintedMs, resizes, paintings);
    return 0;
}
