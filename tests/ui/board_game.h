#pragma once
// The running game seen through its board view, as a test fixture: the
// painted client area, the player's clicks on the board and the picker, and
// a solver for playing puzzles through.
#include "game/puzzle_library.h"
#include "tests/support/board_input.h"
#include "tests/support/dialog_driver.h"
#include "tests/ui/running_game.h"
#include "tools/puzzle_library/solver.h"
#include "ui/number_view.h"
#include "ui/sudoku_view.h"

#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

inline constexpr QRgb kBoardRgb = qRgb(64, 64, 64);
inline constexpr QRgb kBlackRgb = qRgb(0, 0, 0);
inline constexpr QRgb kDigitRgb[10] = {
    qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0), qRgb(255, 0, 255),
    qRgb(0, 255, 255), qRgb(204, 0, 128), qRgb(204, 128, 0), qRgb(0, 128, 204), qRgb(0, 0, 255)};

// The inside of a cell, clear of the grid lines of either width.
inline QRect CellInside(int row, int col) {
    return QRect(kPitch * col + 4, kPitch * row + 4, 40, 40);
}

inline std::set<QRgb> ColoursIn(const QImage& image, const QRect& rect) {
    std::set<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

using Solution = puzzle::Grid;

// The one solution of the loaded givens, by the puzzle library's solver.
inline Solution Solve(const std::int8_t givens[kCellCount]) {
    Solution puzzle{}, solution{};
    for (int i = 0; i < kCellCount; ++i)
        puzzle[i] = static_cast<std::uint8_t>(givens[i]);
    EXPECT_EQ(puzzle::CountSolutions(puzzle, 2, &solution), 1);
    return solution;
}

struct BoardGame : RunningGame {
    void SetUp() override {
        RunningGame::SetUp();
        ASSERT_TRUE(BoardView()->IsKindOf(RUNTIME_CLASS(CSudokuView)));
    }

    CSudokuView* View() const { return static_cast<CSudokuView*>(BoardView()); }
    CNumberView* Picker() const { return View()->m_pPicker; }

    void Start(PuzzleRef puzzle) const {
        View()->StartPuzzle(puzzle.level, static_cast<std::uint32_t>(puzzle.id));
    }

    // The view's client area as a painting draws it now.
    QImage Paint() const {
        QWidget* widget = View()->GetWidget();
        return widget->grab().toImage().copy(widget->contentsRect());
    }

    void ClickBoard(QPoint client, Qt::MouseButton button = Qt::LeftButton) const {
        ClickClient(View(), client, button);
    }
    // A click in the middle of the cell.
    void ClickCell(int row, int col) const { ClickClient(View(), CellCentre(row, col)); }
    // A click in the middle of the digit's cell of the shown picker.
    void ClickPickerDigit(int digit) const {
        ClickClient(Picker(), PickerDigitCentre(Picker(), digit));
    }
    void Pick(int row, int col, int digit) const { ::Pick(View(), row, col, digit); }

    // Cells of the loaded puzzle in cell-index order: the givens, the others.
    std::vector<int> Cells(bool givens) const {
        std::vector<int> cells;
        for (int i = 0; i < kCellCount; ++i)
            if ((View()->m_Givens[i] != 0) == givens)
                cells.push_back(i);
        return cells;
    }
    int FirstGiven() const { return Cells(true).front(); }
    int FirstEmpty() const { return Cells(false).front(); }

    std::string Pane(int index) const { return StatusBar()->GetPaneText(index); }
    void Command(UINT id) const { frame->SendMessage(WM_COMMAND, id, 0); }
    // Where the picker stands in the view's client area.
    QPoint PickerPosition() const { return Picker()->GetWidget()->pos() - View()->ClientOrigin(); }
};
