// Starts one program on the X display and times its answer to input: for
// each step, from the XTest input to the X DAMAGE report after which the
// pixels the answer changes hold their final picture (the server reports
// damage once the drawing is in its frame buffer, so the pixels are on the
// screen by then), and counts what the answer repaints. Only after the
// answer is over is the window read back from the screen, untimed, to find
// the pixels it changed (counted, beside the damaged area): reports of
// damage that changed none of them (a repainting of what was there) do not
// end the answer; a larger damaged region so costs no latency. Then asks
// the window to close.
//
//   click_latency [--rounds N] [--quiet MS] [--find-empty X,Y,PITCH]
//                 [--poll-rounds K] [--samples FILE] STEP... -- PROGRAM [ARGS...]
//
// A STEP is NAME=click:DX,DY (a left click) or NAME=key:KEYSYM[/KEYSYM]
// (a key, the second keysym in every other round). Click points are in the
// window, or with --find-empty relative to the top left corner of the
// first empty cell of a 9 x 9 board whose first cell starts at X,Y of the
// window with a pitch of PITCH pixels: the first cell, in the top eight
// rows and left seven columns, whose inside is all one colour. Every round
// runs the steps in order. An answer is over when nothing more is drawn
// for the quiet time (100 ms unless given), which is not counted.
// Prints, per step: "NAME MEDIAN_MS P90_MS RECTS AREA READ_MS CHANGED
// LAST_MS": the damaged rectangles per input and their area in pixels, the
// time the read-back takes, as medians, the number of inputs that changed
// the window, and the median time to the last damage report of all.
// With --poll-rounds, K more rounds follow, untimed, in which the screen is
// read again and again while the program answers, to check the damage
// reports against it: the picture read after the report that ended the
// answer must be the final one. With --samples, every timed input appends
// "NAME MS AREA CHANGED_PIXELS" to FILE and every polled one "poll:NAME
// DAMAGE_MS POLL_MS AGREES": when the report came, when the reads first
// showed the final picture for good, and 1 if no read after the report
// showed another, for comparing programs run in turn.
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
#include <cstdint>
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
    int pollRounds = 0;
    int quietMs = 100;
    bool findEmpty = false;
    Board board;
    const char* samples = nullptr;
    std::vector<Step> steps;
    char** command = nullptr;
};

// What one input made the program draw.
struct Answer {
    double ms = 0;     // to the report after which the changed pixels were final
    double lastMs = 0; // to the last report
    long rects = 0;
    long area = 0;
    long changedPixels = 0; // of the window, between before and after
    double readMs = 0;
    bool changed = false;
};

// One damage report, when it came.
struct Report {
    double ms;
    XRectangle area;
};

// One read of the window while polling: when asked, when answered, and a
// digest of its pixels.
struct Read {
    double askedMs, answeredMs;
    std::uint64_t digest;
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
        } else if (std::strcmp(argv[i], "--poll-rounds") == 0 && i + 1 < argc) {
            options.pollRounds = std::max(0, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc) {
            options.samples = argv[++i];
        } else {
            options.steps.push_back(ParseStep(argv[i]));
        }
    }
    if (i + 1 >= argc || options.steps.empty())
        Fail(kTool, "usage: click_latency [--rounds N] [--quiet MS] [--find-empty X,Y,PITCH] "
                    "[--poll-rounds K] [--samples FILE] STEP... -- PROGRAM [ARGS...]");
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

// Whether any pixel in the rectangle differs between the two pictures of
// the window.
bool ChangedIn(const XImage& before, const XImage& after, const XRectangle& r) {
    // Damage may reach past the window's size as it was read.
    const int right = std::min({r.x + r.width, before.width, after.width});
    const int bottom = std::min({r.y + r.height, before.height, after.height});
    for (int y = std::max<int>(r.y, 0); y < bottom; ++y)
        for (int x = std::max<int>(r.x, 0); x < right; ++x)
            if (XGetPixel(const_cast<XImage*>(&after), x, y) !=
                XGetPixel(const_cast<XImage*>(&before), x, y))
                return true;
    return false;
}

long ChangedPixels(const XImage& before, const XImage& after) {
    long changed = 0;
    for (int y = 0; y < std::min(before.height, after.height); ++y)
        for (int x = 0; x < std::min(before.width, after.width); ++x)
            changed += XGetPixel(const_cast<XImage*>(&after), x, y) !=
                       XGetPixel(const_cast<XImage*>(&before), x, y);
    return changed;
}

std::uint64_t Digest(const XImage& image) {
    std::uint64_t digest = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image.data);
    const std::size_t size = static_cast<std::size_t>(image.bytes_per_line) * image.height;
    for (std::size_t i = 0; i < size; ++i)
        digest = (digest ^ bytes[i]) * 1099511628211ull;
    return digest;
}

// Takes the program's damage reports until it has drawn nothing for
// quietMs; with poll, reads the window after every report that came, and
// once more after the last, while it waits.
std::vector<Report> CollectReports(Display* display, Window window, int damageEvent,
                                   Clock::time_point input, int quietMs, std::vector<Read>* poll) {
    std::vector<Report> reports;
    bool unread = true;
    while (MsSince(input) < kAnswerTimeoutMs) {
        // Reports that came during a read are all taken before the next.
        if (poll && unread && !XPending(display)) {
            const double asked = MsSince(input);
            const ImagePtr image = ReadWindow(display, window);
            if (image)
                poll->push_back({asked, MsSince(input), Digest(*image)});
            unread = false;
        }
        const double since = reports.empty() ? 0 : MsSince(input) - reports.back().ms;
        const int wait = reports.empty() ? kAnswerTimeoutMs : static_cast<int>(quietMs - since);
        if (wait <= 0 || !WaitForEvent(display, poll ? 0 : wait)) {
            if (!poll || wait <= 0)
                break;
            unread = true; // nothing came: look at the screen again
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify)
            continue;
        reports.push_back({MsSince(input), reinterpret_cast<XDamageNotifyEvent&>(event).area});
        unread = true;
    }
    return reports;
}

// The report after which the pixels the answer changed were final: the
// last one that covers any of them, or the last of all if none did.
std::size_t SettlingReport(const std::vector<Report>& reports, const XImage& before,
                           const XImage& after) {
    for (std::size_t i = reports.size(); i-- > 0;)
        if (ChangedIn(before, after, reports[i].area))
            return i;
    return reports.size() - 1;
}

// Everything the program draws until it has drawn nothing for quietMs: the
// time of the report that settled the picture, then the untimed read-back.
Answer CollectAnswer(Display* display, Window window, int damageEvent, Clock::time_point input,
                     int quietMs, XImage& before) {
    Answer answer;
    const std::vector<Report> reports =
        CollectReports(display, window, damageEvent, input, quietMs, nullptr);
    answer.rects = static_cast<long>(reports.size());
    if (reports.empty())
        return answer;
    for (const Report& report : reports)
        answer.area += static_cast<long>(report.area.width) * report.area.height;
    answer.lastMs = reports.back().ms;
    const Clock::time_point read = Clock::now();
    const ImagePtr after = ReadWindow(display, window);
    answer.readMs = MsSince(read);
    if (!after)
        Fail(kTool, "cannot read the window");
    answer.ms = reports[SettlingReport(reports, before, *after)].ms;
    answer.changedPixels = ChangedPixels(before, *after);
    for (const Report& report : reports)
        answer.changed = answer.changed || ChangedIn(before, *after, report.area);
    return answer;
}

// The same answer watched by reading the screen: when the settling report
// came, when the reads first showed the final picture for good, and
// whether any read after the report showed another.
struct PolledAnswer {
    double damageMs = 0, pollMs = 0;
    bool agrees = false;
};

PolledAnswer PollAnswer(Display* display, Window window, int damageEvent, Clock::time_point input,
                        int quietMs, XImage& before) {
    std::vector<Read> reads;
    const std::vector<Report> reports =
        CollectReports(display, window, damageEvent, input, quietMs, &reads);
    const ImagePtr after = ReadWindow(display, window);
    if (reports.empty() || !after || reads.empty())
        Fail(kTool, "a polled step drew nothing");
    PolledAnswer polled;
    polled.damageMs = reports[SettlingReport(reports, before, *after)].ms;
    const std::uint64_t final = Digest(*after);
    std::size_t firstFinal = reads.size();
    while (firstFinal > 0 && reads[firstFinal - 1].digest == final)
        --firstFinal;
    polled.pollMs =
        firstFinal < reads.size() ? reads[firstFinal].answeredMs : reads.back().answeredMs;
    polled.agrees = std::all_of(reads.begin(), reads.end(), [&](const Read& read) {
        return read.askedMs < polled.damageMs || read.digest == final;
    });
    return polled;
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
    std::vector<std::vector<PolledAnswer>> polled(options.steps.size());
    for (int round = 0; round < options.rounds + options.pollRounds; ++round) {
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
            if (round < options.rounds)
                answers[s].push_back(
                    CollectAnswer(display, window, damageEvent, input, options.quietMs, *before));
            else
                polled[s].push_back(
                    PollAnswer(display, window, damageEvent, input, options.quietMs, *before));
        }
    }

    XDamageDestroy(display, damage);
    CloseProgram(display, window, child);
    XCloseDisplay(display);
    if (options.samples) {
        FILE* file = std::fopen(options.samples, "a");
        if (!file)
            Fail(kTool, "cannot write the samples");
        for (std::size_t s = 0; s < options.steps.size(); ++s) {
            for (const Answer& a : answers[s])
                std::fprintf(file, "%s %.3f %ld %ld\n", options.steps[s].name.c_str(), a.ms, a.area,
                             a.changedPixels);
            for (const PolledAnswer& p : polled[s])
                std::fprintf(file, "poll:%s %.3f %.3f %d\n", options.steps[s].name.c_str(),
                             p.damageMs, p.pollMs, p.agrees ? 1 : 0);
        }
        std::fclose(file);
    }
    for (std::size_t s = 0; s < options.steps.size(); ++s) {
        std::vector<double> ms, lastMs, rects, area, readMs;
        int changed = 0;
        for (const Answer& a : answers[s]) {
            if (a.rects == 0)
                Fail(kTool, ("step " + options.steps[s].name + " drew nothing").c_str());
            ms.push_back(a.ms);
            lastMs.push_back(a.lastMs);
            rects.push_back(static_cast<double>(a.rects));
            area.push_back(static_cast<double>(a.area));
            readMs.push_back(a.readMs);
            changed += a.changed ? 1 : 0;
        }
        std::printf("%s %.2f %.2f %.0f %.0f %.2f %d %.2f\n", options.steps[s].name.c_str(),
                    Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(rects, 0.5),
                    Percentile(area, 0.5), Percentile(readMs, 0.5), changed,
                    Percentile(lastMs, 0.5));
    }
    return 0;
}
