#pragma once
// Where a top-level window stands on the screen, in device pixels, as the
// X server has it: its whole window (the frame the window manager put it
// in, decorations included) and its client area within that.

#include <xcb/xcb.h>

#include <QRect>
#include <optional>

class QWidget;

struct ScreenRects {
    QRect outer;
    QRect client;
};

// None off X11 and while the window is not shown on the screen.
std::optional<ScreenRects> RectsOnScreen(const QWidget* window);

// The same for a window of the connection, shown or not; none if it is gone.
std::optional<ScreenRects> RectsOnScreen(xcb_connection_t* connection, xcb_window_t window);

// Asks for the window's client area to stand at the point, in device
// pixels: to the pixel, where Qt's logical coordinates at 1.5 reach only
// two device pixels of three.
void MoveOnScreen(const QWidget* window, QPoint clientTopLeft);
