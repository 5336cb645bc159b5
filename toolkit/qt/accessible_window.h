#pragma once
// Top-level windows as screen readers see them: a frame named by its title,
// a dialog whose controls sit inside the group boxes drawn around them, and
// a message box, an alert that reads its title and its text.

class CWnd;
class QAccessibleInterface;
class QWidget;

// Null for a window that is neither a frame nor a dialog of the toolkit.
QAccessibleInterface* MakeTopLevelAccessible(CWnd* wnd, QWidget* widget);
QAccessibleInterface* MakeMessageBoxAccessible(QWidget* box);
