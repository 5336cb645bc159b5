#pragma once
// The player's mouse on the running game's board view and number picker, at
// client coordinates, and puzzles looked up in the library by their givens:
// for the tests and the benchmarks alike.
#include "game/puzzle_library.h"
#include "ui/number_view.h"
#include "ui/sudoku_view.h"

#include <QtTest/QTest>
#include <functional>
#include <optional>

inline constexpr int kPitch = 43;      // board cell to board cell
inline constexpr int kBoardSide = 392; // the view's client area once fitted

// The middle of the cell, in the board view's client area.
inline QPoint CellCentre(int row, int col) {
    return QPoint(kPitch * col + 21, kPitch * row + 21);
}

// The middle of the digit's cell, in the picker's client area.
inline QPoint PickerDigitCentre(const CNumberView* picker, int digit) {
    CRect client;
    picker->GetClientRect(&client);
    const int c = client.Width() / 3;
    return QPoint(c * ((digit - 1) % 3) + c / 2, c * ((digit - 1) / 3) + c / 2);
}

inline void ClickClient(const CWnd* wnd, QPoint client, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(wnd->GetWidget(), button, {}, client + wnd->ClientOrigin());
}

// A click on the cell, then on the digit of the picker it opened.
inline void Pick(const CSudokuView* view, int row, int col, int digit) {
    ClickClient(view, CellCentre(row, col));
    ClickClient(view->m_pPicker, PickerDigitCentre(view->m_pPicker, digit));
}

struct PuzzleRef {
    int level;
    int id;
};

// The first puzzle of the library, Easy to Hard, whose record passes the test.
inline std::optional<PuzzleRef> FindPuzzle(const std::function<bool(const std::uint8_t*)>& test) {
    for (int level : {LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD})
        for (int id = 0; id < kPuzzleCount; ++id)
            if (test(GetPuzzleRecord(level, id)))
                return PuzzleRef{level, id};
    return std::nullopt;
}
