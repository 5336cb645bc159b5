/*
 * Connects to the X server and readies the connection in a fixed order: error handler, extension
 * queries, then event selection on the root; a failed step ends the process through Fail.
 */
#include "bench/x_program/x_input.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include "bench/x_program/x_program.h"

Display* OpenInputDisplay(const char* tool, int* damageEvent) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail(tool, "cannot open the display");
    XSetErrorHandler(IgnoreXError);
    int damageError = 0, major = 0, minor = 0, xtestEvent = 0, xtestError = 0;
    if (!XDamageQueryExtension(display, damageEvent, &damageError))
        Fail(tool, "the X server has no DAMAGE extension");
    if (!XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor))
        Fail(tool, "the X server has no XTEST extension");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Waits until the server has processed the selection, so windows mapped after the return are
    // reported.
    XSync(display, False);
    return display;
}
