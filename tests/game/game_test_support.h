#pragma once
// A window for the game model that writes down what the model does to it,
// and a fixture that plays picks the way the board view and picker would.

#include "game/sudoku_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Every output, and every digit taken from the picker, becomes one line of
// the trace, so tests can assert what happened and in which order.
class FakeGameWindow final : public GameWindow {
  public:
    std::vector<std::string> trace;
    int selCol = 0;
    int selRow = 0;
    int pickedDigit = 0;
    // Called after each line is traced, to look at the model at that moment.
    std::function<void(const std::string&)> onTrace;

    void SetPaneText(int pane, const char* text) override {
        Trace("pane " + std::to_string(pane) + " " + text);
    }
    void RequestRepaint() override { Trace("repaint"); }
    void ShowMessageBox(const char* text) override { Trace(std::string("box ") + text); }
    void HidePicker() override { Trace("hide picker"); }
    int GetSelCol() const override { return selCol; }
    int GetSelRow() const override { return selRow; }
    int TakePickedDigit() override {
        const int digit = pickedDigit;
        pickedDigit = 0;
        Trace("take " + std::to_string(digit));
        return digit;
    }

    // The lines traced since the last call.
    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

  private:
    void Trace(const std::string& line) {
        trace.push_back(line);
        if (onTrace)
            onTrace(line);
    }
};

// Writes down the update handler's calls, "enable 1", "check 0".
class RecordingCommandState final : public CommandState {
  public:
    std::vector<std::string> calls;
    void Enable(int on) override { calls.push_back("enable " + std::to_string(on)); }
    void SetCheck(int check) override { calls.push_back("check " + std::to_string(check)); }
};

// A grid by value, printed as nine rows of digits when a test fails.
struct Grid {
    std::array<std::int8_t, kCellCount> cells{};

    std::int8_t& operator[](int cell) { return cells[cell]; }
    std::int8_t operator[](int cell) const { return cells[cell]; }
    const std::int8_t* data() const { return cells.data(); }
    bool operator==(const Grid&) const = default;

    friend void PrintTo(const Grid& grid, std::ostream* out) {
        for (int cell = 0; cell < kCellCount; ++cell)
            *out << (cell % 9 == 0 ? " " : "") << static_cast<int>(grid[cell]);
    }
};

// Nine rows of nine digits, optionally separated by spaces.
inline Grid ParseGrid(const std::string& rows) {
    Grid grid{};
    int cell = 0;
    for (char c : rows) {
        if (c >= '0' && c <= '9' && cell < kCellCount)
            grid[cell++] = static_cast<std::int8_t>(c - '0');
    }
    EXPECT_EQ(cell, kCellCount) << rows;
    return grid;
}

inline Grid GridOf(const std::int8_t (&cells)[kCellCount]) {
    Grid grid;
    std::copy(std::begin(cells), std::end(cells), grid.cells.begin());
    return grid;
}

inline const Grid kEasy0 = ParseGrid("008671090 132005060 007304185 800050319 063410508 "
                                     "500783600 006000704 345900000 020548006");
inline const Grid kEasy0Solution = ParseGrid("458671293 132895467 697324185 874256319 263419578 "
                                             "519783642 986132754 345967821 721548936");
inline const Grid kNormal999 = ParseGrid("080090006 305008007 009034580 064210070 000507401 "
                                         "120003000 900000700 038050000 240806350");
inline const Grid kHard0 = ParseGrid("000000020 000043900 900007500 078000001 000400060 "
                                     "002900008 400200000 003050007 000006300");

class GameTest : public testing::Test {
  protected:
    FakeGameWindow window;
    SudokuGame game{window};

    // Easy 0 loaded, with the trace of loading it discarded.
    void StartEasy0() {
        game.StartPuzzle(LEVEL_EASY, 0);
        window.TakeTrace();
    }

    // A click that opens the picker on the cell, then the pick of the digit.
    void Pick(int row, int col, int digit) {
        window.selRow = row;
        window.selCol = col;
        window.pickedDigit = digit;
        game.m_bPickerOpen = 1;
        game.OnNumberPicked();
    }

    // Writes the solution into every empty cell of Easy 0 but the one given.
    void FillEasy0Except(int openCell) {
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (kEasy0[cell] == 0 && cell != openCell)
                Pick(cell / 9, cell % 9, kEasy0Solution[cell]);
        }
    }

    static std::vector<std::string> Calls(void (SudokuGame::*handler)(CommandState&) const,
                                          const SudokuGame& game) {
        RecordingCommandState item;
        (game.*handler)(item);
        return item.calls;
    }
};
