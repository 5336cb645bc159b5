#pragma once
// A view drawn as a grid of cells as screen readers see it: a table whose
// cells are named by the view, the selected one marked so, so that a
// reader's review of the screen reads the cell under the pointer and a
// magnifier can follow the selection.

class CView;
class QAccessibleInterface;
class QWidget;

// Null for a view that is no grid.
QAccessibleInterface* MakeGridAccessible(const CView& view, QWidget* widget);

// Tells the readers that run, if any, of every cell they have seen whose
// name changed, and of a new selection.
void AnnounceGridChanges(CView* view);
