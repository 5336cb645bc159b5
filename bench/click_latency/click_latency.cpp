// Starts one program on the X display and times its answer to input: for
// each step, from the XTest input to the last X DAMAGE report of what the
// answer draws (the server reports damage once the drawing is in its frame
// buffer, so the pixels are on the screen by then), and counts what the
// answer repaints. Only after the answer is over are the damaged regions
// read back from the screen, untimed, to check that the answer changed the
// pixels there; a larger region so costs no latency. Then asks the window
// to close.
//
//   click_latency [--rounds N] [--quiet MS] [--find-empty X,Y,PITCH]
//                 [--samples FILE] STEP... -- PROGRAM [ARGS...]
//
// A STEP is NAME=click:DX,DY (a left click) or NAME=key:KEYSYM[/KEYSYM]
// (a key, the second keysym in every other round). Click points are in the
// window, or with --find-empty relative to the top left corner of the
// first empty cell of a 9 x 9 board whose first cell starts at X,Y of the
// window with a pitch of PITCH pixels: the first cell, in the top eight
// rows and left seven columns, whose inside is all one colour. Every round
// runs the steps in order. An answer is over when nothing more is drawn
// for the quiet time (100 ms unless given), which is not counted.
// Prints, per step: "NAME MEDIAN_MS P90_MS RECTS AREA READ_MS CHANGED":
// the damaged rectangles per input and their area in pixels, and the time
// the read-back of that area takes, as medians, and the number of inputs
// whose read-back differs from the window before the input. With --samples,
// every input also appends "NAME MS AREA" to FILE, for comparing programs
// run in turn.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include "bench/x_program/x_input.h"
#include "bench/x_program/x_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kTool = "click_latency";
constexpr int kTimeoutMs = 20000;
constexpr int kAnswerTimeoutMs = 3000;
// How far inside a cell's edges its inside starts.
constexpr int kCellInset = 6;

struct Step {
    std::string name;
    bool click = true;
    int dx = 0, dy = 0;
    KeySym keys[2] = {NoSymbol, NoSymbol};
};

struct Board {
    int x = 0, y = 0, pitch = 0;
};

struct Options {
    int rounds = 50;
    int quietMs = 100;
    bool findEmpty = false;
    Board board;
    const char* samples = nullptr;
    std::vector<Step> steps;
    char** command = nullptr;
};

// What one input made the program draw.
struct Answer {
    double ms = 0;
    long rects = 0;
    long area = 0;
    double readMs = 0;
    bool changed = false;
};

Step ParseStep(const char* text) {
    const char* equals = std::strchr(text, '=');
    if (!equals)
        Fail(kTool, "a step is NAME=click:DX,DY or NAME=key:KEYSYM[/KEYSYM]");
    Step step;
    step.name.assign(text, equals);
    const std::string action = equals + 1;
    if (action.rfind("click:", 0) == 0) {
        if (std::sscanf(action.c_str() + 6, "%d,%d", &step.dx, &step.dy) != 2)
            Fail(kTool, "click takes DX,DY");
    } else if (action.rfind("key:", 0) == 0) {
        step.click = false;
        const std::string keys = action.substr(4);
        const std::size_t slash = keys.find('/');
        step.keys[0] = XStringToKeysym(keys.substr(0, slash).c_str());
        step.keys[1] = slash == std::string::npos ? step.keys[0]
                                                  : XStringToKeysym(keys.substr(slash + 1).c_str());
        if (step.keys[0] == NoSymbol || step.keys[1] == NoSymbol)
            Fail(kTool, "unknown keysym");
    } else {
        Fail(kTool, "a step is a click or a key");
    }
    return step;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--quiet") == 0 && i + 1 < argc) {
            options.quietMs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--find-empty") == 0 && i + 1 < argc) {
            Board& b = options.board;
            if (std::sscanf(argv[++i], "%d,%d,%d", &b.x, &b.y, &b.pitch) != 3 || b.pitch <= 0)
                Fail(kTool, "--find-empty takes X,Y,PITCH");
            options.findEmpty = true;
        } else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) {
            options.samples = argv[++i];
        } else {
            options.steps.push_back(ParseStep(argv[i]));
        }
    }
    if (i + 1 >= argc || options.steps.empty())
        Fail(kTool, "usage: click_latency [--rounds N] [--quiet MS] [--find-empty X,Y,PITCH] "
                    "[--samples FILE] STEP... -- PROGRAM [ARGS...]");
    options.command = argv + i + 1;
    return options;
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDeleter>;

ImagePtr ReadImage(Display* display, Window window, int x, int y, unsigned width, unsigned height) {
    return ImagePtr(width && height
                        ? XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap)
                        : nullptr);
}

// The whole window as it is on the screen now.
ImagePtr ReadWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return nullptr;
    return ReadImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                     static_cast<unsigned>(attributes.height));
}

// Reads the damaged rectangles back from the screen, after the answer:
// whether any of their pixels differs from the window before the input.
bool RegionsChanged(Display* display, Window window, XImage& before,
                    const std::vector<XRectangle>& rects) {
    bool changed = false;
    for (const XRectangle& r : rects) {
        // Damage may reach past the window's size as it was read.
        const int right = std::min(r.x + r.width, before.width);
        const int bottom = std::min(r.y + r.height, before.height);
        const int left = std::max<int>(r.x, 0), top = std::max<int>(r.y, 0);
        if (right <= left || bottom <= top)
            continue;
        const ImagePtr after =
            ReadImage(display, window, left, top, static_cast<unsigned>(right - left),
                      static_cast<unsigned>(bottom - top));
        if (!after)
            continue;
        for (int y = top; y < bottom && !changed; ++y)
            for (int x = left; x < right && !changed; ++x)
                changed = XGetPixel(after.get(), x - left, y - top) != XGetPixel(&before, x, y);
    }
    return changed;
}

// Everything the program draws until it has drawn nothing for quietMs: the
// time of the last damage report, then the untimed read-back.
Answer CollectAnswer(Display* display, Window window, int damageEvent, Clock::time_point input,
                     int quietMs, XImage& before) {
    Answer answer;
    std::vector<XRectangle> rects;
    while (MsSince(input) < kAnswerTimeoutMs &&
           WaitForEvent(display, rects.empty() ? kAnswerTimeoutMs : quietMs)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify)
            continue;
        answer.ms = MsSince(input);
        const XRectangle& r = reinterpret_cast<XDamageNotifyEvent&>(event).area;
        rects.push_back(r);
        answer.area += static_cast<long>(r.width) * r.height;
    }
    answer.rects = static_cast<long>(rects.size());
    const Clock::time_point read = Clock::now();
    answer.changed = RegionsChanged(display, window, before, rects);
    answer.readMs = MsSince(read);
    return answer;
}

// Lets whatever the program draws now, for instance at start-up or on a
// pointer move, be drawn before the next input.
void DrainDamage(Display* display, int quietMs) {
    while (WaitForEvent(display, quietMs)) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

Window WaitForProgramWindow(Display* display, pid_t child) {
    const Clock::time_point start = Clock::now();
    while (MsSince(start) < kTimeoutMs && waitpid(child, nullptr, WNOHANG) != child) {
        if (!WaitForEvent(display, 50))
            continue;
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
            IsProgramWindow(display, event.xmap.window))
            return event.xmap.window;
    }
    return None;
}

// The top left corner of the first empty cell, in the window.
bool FindEmptyCell(Display* display, Window window, const Board& board, int* x, int* y) {
    const int side = board.pitch - 2 * kCellInset;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 7; ++col) {
            const int left = board.x + board.pitch * col, top = board.y + board.pitch * row;
            XImage* image = XGetImage(display, window, left + kCellInset, top + kCellInset,
                                      static_cast<unsigned>(side), static_cast<unsigned>(side),
                                      AllPlanes, ZPixmap);
            if (!image)
                return false;
            const unsigned long first = XGetPixel(image, 0, 0);
            bool uniform = true;
            for (int py = 0; py < side && uniform; ++py)
                for (int px = 0; px < side && uniform; ++px)
                    uniform = XGetPixel(image, px, py) == first;
            XDestroyImage(image);
            if (uniform) {
                *x = left;
                *y = top;
                return true;
            }
        }
    }
    return false;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    int damageEvent = 0;
    Display* display = OpenInputDisplay(kTool, &damageEvent);
    const Window root = DefaultRootWindow(display);

    const pid_t child = StartProgram(options.command);
    if (child < 0)
        Fail(kTool, "cannot fork");
    const Window window = WaitForProgramWindow(display, child);
    if (window == None)
        Fail(kTool, "no window was mapped");
    XSelectInput(display, root, NoEventMask);
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    DrainDamage(display, 500);

    int originX = 0, originY = 0;
    if (options.findEmpty &&
        !FindEmptyCell(display, window, options.board, &originX, &originY))
        Fail(kTool, "no empty cell on the board");
    int screenX = 0, screenY = 0;
    Window unused;
    XTranslateCoordinates(display, window, root, originX, originY, &screenX, &screenY, &unused);

    std::vector<std::vector<Answer>> answers(options.steps.size());
    for (int round = 0; round < options.rounds; ++round) {
        for (std::size_t s = 0; s < options.steps.size(); ++s) {
            const Step& step = options.steps[s];
            if (step.click) {
                // The pointer is there first, so that what a move draws is not counted.
                XTestFakeMotionEvent(display, -1, screenX + step.dx, screenY + step.dy, 0);
                XSync(display, False);
                DrainDamage(display, options.quietMs);
            }
            const ImagePtr before = ReadWindow(display, window);
            if (!before)
                Fail(kTool, "cannot read the window");
            XDamageSubtract(display, damage, None, None);
            const Clock::time_point input = Clock::now();
            if (step.click) {
                XTestFakeButtonEvent(display, 1, True, 0);
                XTestFakeButtonEvent(display, 1, False, 0);
            } else {
                const KeyCode code = XKeysymToKeycode(display, step.keys[round % 2]);
                XTestFakeKeyEvent(display, code, True, 0);
                XTestFakeKeyEvent(display, code, False, 0);
            }
            XFlush(display);
            answers[s].push_back(CollectAnswer(display, window, damageEvent, input, options.quietMs, *before));
        }
    }

    XDamageDestroy(display, damage);
    CloseProgram(display, window, child);
    XCloseDisplay(display);
    if (options.samples) {
        FILE* file = std::fopen(options.samples, "a");
        if (!file)
            Fail(kTool, "cannot write the samples");
        for (std::size_t s = 0; s < options.steps.size(); ++s)
            for (const Answer& a : answers[s])
                std::fprintf(file, "%s %.3f %ld\n", options.steps[s].name.c_str(), a.ms, a.area);
        std::fclose(file);
    }
    for (std::size_t s = 0; s < options.steps.size(); ++s) {
        std::vector<double> ms, rects, area, readMs;
        int changed = 0;
        for (const Answer& a : answers[s]) {
            if (a.rects == 0)
                Fail(kTool, ("step " + options.steps[s].name + " drew nothing").c_str());
            ms.push_back(a.ms);
            rects.push_back(static_cast<double>(a.rects));
            area.push_back(static_cast<double>(a.area));
            readMs.push_back(a.readMs);
            changed += a.changed ? 1 : 0;
        }
        std::printf("%s %.2f %.2f %.0f %.0f %.2f %d\n", options.steps[s].name.c_str(),
                    Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(rects, 0.5),
                    Percentile(area, 0.5), Percentile(readMs, 0.5), changed);
    }
    return 0;
}
