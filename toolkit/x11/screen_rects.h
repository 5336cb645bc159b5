#pragma once
// Where a top-level window stands on the screen, in device pixels, as the
// X server has it: its whole window (the frame the window manager put it
// in, decorations included) and its client area within that. Logical
// pixels, rounded at each step, cannot place a window to the device pixel
// under a scale of 1.5.

#include <QRect>
#include <optional>

class QWidget;

struct ScreenRects {
    QRect outer;
    QRect client;
};

// None off X11 and while the window is not shown on the screen.
std::optional<ScreenRects> RectsOnScreen(const QWidget* window);
