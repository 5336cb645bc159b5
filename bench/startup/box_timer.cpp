// Starts one program on the X display and times the openings of its boxes:
// for each step, keys go to the window that has the keyboard through XTest,
// and the step's time runs from the last key to the last X DAMAGE report of
// the window that key opens, once nothing more is drawn for the quiet time
// (150 ms unless given, not counted). The growth of the program's resident
// memory over the step is read from /proc. Then asks the main window to
// close.
//
//   box_timer [--quiet MS] STEP... -- PROGRAM [ARGS...]
//
// A STEP is NAME=KEYS, KEYS a comma-separated list of keys, each a keysym
// with modifiers before it joined by plus signs ("alt+g,n"). A step with a
// name waits for a new window of the program to be mapped and drawn; one
// named "-" waits for the last window opened to go. Before any key the
// window last opened (the main window first) must have the keyboard; where
// nothing hands it over within a second, the timer gives it, as a window
// manager would. Prints, per named step, "NAME MS RSS_GROWTH_KB".
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include "bench/x_program/x_input.h"
#include "bench/x_program/x_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTool = "box_timer";
constexpr int kTimeoutMs = 20000;
constexpr int kFocusHandOverMs = 1000;

// One key with the modifiers held while it is pressed.
struct Chord {
    std::vector<KeySym> modifiers;
    KeySym key = NoSymbol;
};

struct Step {
    std::string name; // "-" for a step that closes a window
    std::vector<Chord> keys;
};

struct Options {
    int quietMs = 150;
    std::vector<Step> steps;
    char** command = nullptr;
};

KeySym ParseKeysym(const std::string& name) {
    static const std::pair<const char*, const char*> kModifiers[] = {
        {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}};
    for (const auto& [alias, keysym] : kModifiers)
        if (name == alias)
            return XStringToKeysym(keysym);
    const KeySym keysym = XStringToKeysym(name.c_str());
    if (keysym == NoSymbol)
        Fail(kTool, ("unknown key " + name).c_str());
    return keysym;
}

Step ParseStep(const char* text) {
    const char* equals = std::strchr(text, '=');
    if (!equals || equals == text)
        Fail(kTool, "a step is NAME=KEYS");
    Step step;
    step.name.assign(text, equals);
    std::stringstream chords(equals + 1);
    for (std::string chord; std::getline(chords, chord, ',');) {
        std::stringstream parts(chord);
        Chord parsed;
        for (std::string part; std::getline(parts, part, '+');)
            parsed.modifiers.push_back(ParseKeysym(part));
        if (parsed.modifiers.empty())
            Fail(kTool, "an empty key");
        parsed.key = parsed.modifiers.back();
        parsed.modifiers.pop_back();
        step.keys.push_back(parsed);
    }
    if (step.keys.empty())
        Fail(kTool, "a step presses at least one key");
    return step;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0 && i + 1 < argc)
            options.quietMs = std::max(1, std::atoi(argv[++i]));
        else
            options.steps.push_back(ParseStep(argv[i]));
    }
    if (i + 1 >= argc || options.steps.empty())
        Fail(kTool, "usage: box_timer [--quiet MS] STEP... -- PROGRAM [ARGS...]");
    options.command = argv + i + 1;
    return options;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Whether the keyboard is in the window or one of its children.
bool HasFocus(Display* display, Window window) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != None && focus != PointerRoot) {
        if (focus == window)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        focus = parent;
    }
    return false;
}

void WaitForFocus(Display* display, Window window) {
    const Clock::time_point start = Clock::now();
    while (!HasFocus(display, window)) {
        if (MsSince(start) > kFocusHandOverMs) {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
        }
        if (MsSince(start) > kTimeoutMs)
            Fail(kTool, "the window never took the keyboard");
        usleep(1000);
    }
}

void PressKey(Display* display, KeySym keysym, bool down) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, 0);
}

void SendChord(Display* display, const Chord& chord) {
    for (KeySym modifier : chord.modifiers)
        PressKey(display, modifier, true);
    PressKey(display, chord.key, true);
    PressKey(display, chord.key, false);
    for (auto it = chord.modifiers.rbegin(); it != chord.modifiers.rend(); ++it)
        PressKey(display, *it, false);
    XFlush(display);
}

// A window the program opened: what was mapped on the root, and its own
// window inside that.
struct Opened {
    Window mapped = None;
    Window client = None;
};

// Waits for the next program window to be mapped, then for its drawing to
// end: the time of its last damage report after the start.
double AwaitOpening(Display* display, int damageEvent, Clock::time_point start, int quietMs,
                    pid_t child, Opened* opened) {
    Damage damage = None;
    double lastMs = -1;
    while (MsSince(start) < kTimeoutMs) {
        if (!WaitForEvent(display, damage == None || lastMs < 0 ? 50 : quietMs)) {
            if (lastMs >= 0)
                break;
            if (waitpid(child, nullptr, WNOHANG) == child)
                Fail(kTool, "the program ended");
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double arrivedMs = MsSince(start);
        if (event.type == MapNotify && damage == None &&
            event.xmap.event == DefaultRootWindow(display) &&
            IsProgramWindow(display, event.xmap.window)) {
            opened->mapped = event.xmap.window;
            damage = XDamageCreate(display, opened->mapped, XDamageReportNonEmpty);
        } else if (damage != None && event.type == damageEvent + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            lastMs = arrivedMs;
        }
    }
    if (lastMs < 0)
        Fail(kTool, damage == None ? "no window opened" : "the window opened was never drawn");
    XDamageDestroy(display, damage);
    opened->client = ClientWindow(display, opened->mapped);
    return lastMs;
}

void AwaitClosing(Display* display, const Opened& opened) {
    const Clock::time_point start = Clock::now();
    while (MsSince(start) < kTimeoutMs) {
        if (!WaitForEvent(display, 50))
            continue;
        XEvent event;
        XNextEvent(display, &event);
        if ((event.type == UnmapNotify && event.xunmap.window == opened.mapped) ||
            (event.type == DestroyNotify && event.xdestroywindow.window == opened.mapped))
            return;
    }
    Fail(kTool, "the window never went");
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    int damageEvent = 0;
    Display* display = OpenInputDisplay(kTool, &damageEvent);

    const pid_t child = StartProgram(options.command);
    if (child < 0)
        Fail(kTool, "cannot fork");
    std::vector<Opened> open(1);
    AwaitOpening(display, damageEvent, Clock::now(), options.quietMs, child, &open.back());

    for (const Step& step : options.steps) {
        WaitForFocus(display, open.back().client);
        const long residentBefore = ResidentKb(child);
        Clock::time_point lastKey;
        for (const Chord& chord : step.keys) {
            lastKey = Clock::now();
            SendChord(display, chord);
        }
        if (step.name == "-") {
            if (open.size() < 2)
                Fail(kTool, "no box is open to close");
            AwaitClosing(display, open.back());
            open.pop_back();
            continue;
        }
        open.emplace_back();
        const double ms =
            AwaitOpening(display, damageEvent, lastKey, options.quietMs, child, &open.back());
        std::printf("%s %.2f %ld\n", step.name.c_str(), ms, ResidentKb(child) - residentBefore);
    }
    CloseProgram(display, open.front().client, child);
    XCloseDisplay(display);
    return 0;
}
