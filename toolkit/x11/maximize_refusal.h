#pragma once
// A top-level window without a maximize box is never left maximized. An X11
// window manager may maximize it all the same, along one axis or both (some
// offer it on the title bar whatever the window's hints say); the window
// then asks to be restored at once, which gives it back its size, and the
// program's own sizing applies again.

class QByteArray;
class QWidget;

// Called with every native event of the window.
void RefuseMaximizing(QWidget* window, const QByteArray& eventType, const void* message);

// Called when Qt reports a new window state, on X11 (and on any other
// platform but Wayland, which has a refusal of its own).
void RefuseMaximizedState(QWidget* window);
