/*
 * Resizes a widget after adjusting its base and largest size, unless the window system holds that
 * size.
 */
#include "toolkit/qt/top_level_size.h"

#include "toolkit/qt/window_widget.h"
#include "toolkit/wayland/compositor_size.h"

#include <QGuiApplication>
#include <QWidget>

bool SizeHeldByWindowSystem(const QWidget* widget) {
    if (!widget->isWindow())
        return false;
    // Null for other widget classes, which leaves the maximized state and the compositor to
    // decide.
    const auto* own = dynamic_cast<const WindowWidget*>(widget);
    return widget->windowState() & Qt::WindowMaximized || (own && own->SizeHeldByManager()) ||
           SizedByCompositor(widget);
}

void ResizeTopLevel(QWidget* widget, QSize size) {
    if (SizeHeldByWindowSystem(widget))
        return;
    // Only the X11 platform passes size hints on.
    static const bool hasSizeHints = QGuiApplication::platformName() == QLatin1String("xcb");
    if (hasSizeHints)
        widget->setBaseSize(size);
    // Qt clamps resize to the maximum: limited to 800x600, a request for 1000x500 first raises it
    // to 1000x600.
    if (const QSize largest = widget->maximumSize().expandedTo(size);
        largest != widget->maximumSize())
        widget->setMaximumSize(largest);
    widget->resize(size);
}
