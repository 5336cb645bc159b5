#pragma once
// Events a window manager sends a top-level window, read as they come.

#include <QByteArray>

class QWidget;

// A press of a mouse button on the window, or the window manager offering
// it the keyboard focus (WM_TAKE_FOCUS): what a click on it or its
// activation brings.
bool IsPressOrFocusOffer(const QWidget* window, const QByteArray& eventType, const void* message);

// The X server telling the window's size and place (ConfigureNotify), as
// they changed or as the window manager answered a request to change them.
bool IsGeometryReport(const QWidget* window, const QByteArray& eventType, const void* message);
