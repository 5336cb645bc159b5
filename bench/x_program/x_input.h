#pragma once
// The display for a benchmark that sends input through XTest and watches
// what it draws through X DAMAGE.
#include <X11/Xlib.h>

// Opens the display, with the X errors of windows that go ignored, fails
// unless the server has both extensions, and watches the root's children
// being mapped and unmapped. damageEvent is the base of DAMAGE's events.
Display* OpenInputDisplay(const char* tool, int* damageEvent);
