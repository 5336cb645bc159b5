#pragma once
// The decorations the window manager gives a top-level window. A manager
// may tell them before the window is first shown (when asked with
// _NET_REQUEST_FRAME_EXTENTS), only once it is shown, or never (i3, whose
// frame around the window shows them once it is mapped); the program
// waits no more than a moment for one that does not answer.

#include <QByteArray>
#include <QMargins>

#include <optional>

class QWidget;

// Asks the window manager for the decorations it is going to give the
// window, when it says it answers such a request; the answer is not
// waited for.
void AskFrameExtents(QWidget* window);

// The decorations the window manager has published for the window so far,
// or, from a manager that publishes none, those of the frame it has put the
// window in; in the window's logical pixels; none off X11 or before any are
// known.
std::optional<QMargins> PublishedFrameExtents(QWidget* window);

// Before the window is first shown: the window manager's answer to
// AskFrameExtents, waited for until a moment after the request at most.
std::optional<QMargins> AnsweredFrameExtents(QWidget* window);

// Once the window is mapped: the decorations, waited for until a moment
// after now at most from a manager that publishes them but has not yet
// (kwin, and fluxbox, which never answers the request, publish them just
// after mapping the window).
std::optional<QMargins> MappedFrameExtents(QWidget* window);

// For a window about to be shown: what the window manager has published
// for it, or else the decorations of the window most recently known (the
// same manager decorates its windows alike), as the best guess until it
// publishes some.
QMargins ExpectedFrameExtents(QWidget* window);

// Whether a native event tells that the window's decorations may be known
// anew: the window manager published them, or mapped the window.
bool IsFrameExtentsChange(const QWidget* window, const QByteArray& eventType, const void* message);
