#pragma once
// Brings a top-level window to the front through the window manager: some
// managers (i3) keep the stacking order they chose and raise a window only
// when it is activated. Qt asks to activate only windows that take the
// keyboard; a window under a modal box takes none, and the manager offers
// the box the keyboard instead.

class QWidget;

// Asks the manager to activate the shown window; does nothing off X11.
void AskToActivate(const QWidget* window);
