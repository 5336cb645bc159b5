#pragma once
// The status bar as screen readers see it: a status bar whose panes are
// texts to read, each telling them when it changes.

#include <string>

class CStatusBar;
class QAccessibleInterface;
class QWidget;

QAccessibleInterface* MakeStatusBarAccessible(QWidget* widget);

// After a pane's text changed from before: readers are told, when any runs.
void AnnouncePaneText(CStatusBar* bar, int nIndex, const std::string& before);
