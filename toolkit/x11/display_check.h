#pragma once
// A windowed program cannot run without a graphical display. Started
// without one, it says so in one line on standard error and exits with
// status 1, in place of the windowing library's long failure text and abort.
// Losing the display later, while the game runs, is one line and status 1 too,
// however the loss is first noticed.

// Call first in main, before the application object is made. Exits at once
// when no display is named at all (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM all unset or empty); when one is named but cannot be
// opened, the application object's construction ends the same way.
void ExitUnlessDisplayAvailable();
