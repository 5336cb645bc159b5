#pragma once
// The windows of the running game, found from the application's main window,
// and what the reliability programs do to them as a player would: clicks
// delivered to the widget under the point, menu items, the puzzle's solution.
#include "tests/support/board_input.h"
#include "tests/support/menu_item.h"
#include "toolkit/status_bar.h"
#include "toolkit/win_app.h"
#include "ui/number_view.h"
#include "ui/sudoku_view.h"

#include <QPoint>
#include <array>

class CDialog;
class QMenu;

struct GameScreen {
    CWnd* frame = nullptr;
    CSudokuView* view = nullptr;
    CNumberView* picker = nullptr;
    CStatusBar* statusBar = nullptr;

    // All null but what exists when there is no complete game window.
    static GameScreen Find();
    bool Complete() const { return frame && view && picker && statusBar; }
};

// The shown dialog of the toolkit, if one is up. Dialogs are modal by
// disabling their owner, so they are no modal widgets of Qt's.
CDialog* ShownDialog();

// Opens the popup that holds the command and closes it again, as a player
// looking at it would: its items are then enabled and checked by the
// update handlers.
QMenu* OpenPopupOf(const CWnd* frame, UINT id);
// The popup opened, then the item chosen.
void ChooseMenuItem(const CWnd* frame, UINT id);

// A point of a window's client area in the coordinates of its top-level
// window.
QPoint ClientToWindow(const CWnd* wnd, QPoint client);

enum class Gesture { LeftClick, RightClick, DoubleClick };

// The gesture at a point of the top-level window, delivered to the widget
// under it. A double click is a click followed by the second press, which
// arrives as a double click, and its release.
void Perform(QWidget* window, QPoint point, Gesture gesture);

// The middle of a board cell, and of a digit of the shown picker, in the
// coordinates of the top-level window.
QPoint CellCentre(const GameScreen& game, int row, int col);
QPoint PickerDigitCentre(const GameScreen& game, int digit);
// A left click there.
void ClickCell(const GameScreen& game, int row, int col);
void ClickPickerDigit(const GameScreen& game, int digit);

// The digits that solve the givens, in cell-index order.
std::array<int, kCellCount> SolutionOf(const std::int8_t givens[kCellCount]);
