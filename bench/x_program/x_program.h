#pragma once
// A program started on the X display for a benchmark, and the window it
// shows: started in a process group of its own, its first top-level window
// waited for, and closed as a window manager's close box would close it.
#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start);

// Waits up to the time given for an event of the display; false if none came.
bool WaitForEvent(Display* display, int ms);

// Starts the command in a process group of its own; the child's pid.
pid_t StartProgram(char** command);

// A window a program shows as its own: one that can be drawn in, and not a
// pop-up that bypasses the window manager (a manager's frame that does,
// holding the program's window, is the program's).
bool IsProgramWindow(Display* display, Window window);

// The program's own window in what was mapped on the root: under a window
// manager that is its frame, holding the window that carries WM_STATE.
Window ClientWindow(Display* display, Window mapped);

// Asks politely (WM_DELETE_WINDOW); the program's whole process group is
// ended if it does not go within a few seconds.
void CloseProgram(Display* display, Window window, pid_t child);

// A window may go away, or be partly off the screen, between an event and
// the look at it; such errors only mean "not yet".
int IgnoreXError(Display*, XErrorEvent*);

[[noreturn]] void Fail(const char* tool, const char* what);
