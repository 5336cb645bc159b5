#pragma once
// On Wayland a maximized or full-screen window has the size the compositor
// configured, and a window that then gives itself another size breaks the
// protocol, which ends its connection. The program's own sizing of such a
// window waits until the compositor gives it back; a window without a
// maximize box asks for that at once.

class QWidget;

// Whether the compositor holds the top-level window's size now (always
// false on other platforms).
bool SizedByCompositor(const QWidget* window);

// Called when Qt reports a new window state on Wayland: a maximized state
// the window has no box for is asked back, without touching the size the
// compositor configured.
void AskCompositorToRestore(QWidget* window);

// Whether the program runs on Qt's Wayland platform; asked once the
// application object exists.
bool OnWayland();
