#pragma once
// Sizing a top-level window so that the window system gives it exactly the
// size asked for.

#include <QSize>

class QWidget;

// Under high-DPI scaling Qt asks the window manager to size the window in
// steps of whole logical pixels counted from the base size, which at a
// fractional scale leaves some logical sizes unreachable (at 1.5 only every
// other one); counting the steps from the size asked for makes that size
// itself one the window manager accepts. The program's own sizes are given
// even beyond the largest size a frame allows from outside; none while a
// Wayland compositor holds the window's size.
void ResizeTopLevel(QWidget* widget, QSize size);
