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
// even beyond the largest size a frame allows from outside; none while the
// window system holds the window's size.
void ResizeTopLevel(QWidget* widget, QSize size);

// Whether the window system holds a top-level window's size and place: a
// window manager keeps it maximized (the maximize refusal gave in, see
// toolkit/x11/maximize_refusal_rule.h) or keeps a size it answered a
// request with (a tile, see toolkit/qt/given_size.h), or a Wayland
// compositor keeps it maximized or full-screen. The program's own sizing
// and placing wait until it is given back: Qt would take the maximized
// state off to place the window and start the fight again, a refused
// request would only be refused again, and on Wayland another size breaks
// the protocol.
bool SizeHeldByWindowSystem(const QWidget* widget);
