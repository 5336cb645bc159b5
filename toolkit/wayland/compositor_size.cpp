#include "toolkit/wayland/compositor_size.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

bool OnWayland() {
    static const bool wayland =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return wayland;
}

bool SizedByCompositor(const QWidget* window) {
    // The widget's state is the one the platform last reported, not one
    // asked for and not yet granted.
    return OnWayland() && window->isWindow() &&
           window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

void AskCompositorToRestore(QWidget* window) {
    if (window->windowFlags() & Qt::WindowMaximizeButtonHint ||
        !(window->windowState() & Qt::WindowMaximized))
        return;
    // The window's own state request, unlike the widget's, sends the
    // request alone: the widget's would restore the old size at once, in
    // the middle of the maximized state.
    if (QWindow* handle = window->windowHandle())
        handle->setWindowStates(window->windowState() & ~Qt::WindowMaximized);
}
