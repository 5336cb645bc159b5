#pragma once
// The decorations the window manager is going to give a top-level window,
// asked of it before the window is first shown, so that a window can be
// given an outer size before it is placed.

#include <QMargins>

class QWidget;

// In the window's logical pixels; none off X11, without a window manager,
// or from one that does not answer within a moment.
QMargins RequestFrameExtents(QWidget* window);
