#pragma once
// The state of the one puzzle being played, its rules and its move history.
// The board view holds or inherits this class and reads the members below
// directly when it draws; everything the model does to the window goes
// through GameWindow.

#include "game/game_window.h"
#include "game/puzzle_library.h"

#include <cstdint>

inline constexpr int kHistorySize = 256; // entries the move history keeps

class SudokuGame {
  public:
    explicit SudokuGame(GameWindow& window) : m_Window(window) {}
    SudokuGame(const SudokuGame&) = delete;
    SudokuGame& operator=(const SudokuGame&) = delete;

    int m_bSolved = 0;                      // the grid has been found solved; the board is locked
    int m_bPlaying = 0;                     // a puzzle is loaded and not yet solved
    int m_bPickerOpen = 0;                  // the picker waits for a digit; set by the board view
    std::int8_t m_Givens[kCellCount] = {};  // the loaded record, 0 for an empty cell
    std::int8_t m_Grid[kCellCount] = {};    // the board as played, givens included
    std::uint16_t m_Marks[kCellCount] = {}; // pencil marks: bit d means digit d
    int m_nPuzzleId = 0;                    // 0 to 999
    int m_nLevel = 0;                       // the level code as it was given
    // Pen moves, oldest first, each cell * 256 + old digit * 16 + new digit.
    std::uint16_t m_History[kHistorySize] = {};
    std::uint32_t m_nHistoryPos = 0; // moves in effect: Undo goes back from here
    std::uint32_t m_nHistoryLen = 0; // moves recorded
    int m_bPenMode = 1;              // exactly one of the two modes is on
    int m_bPencilMode = 0;

    // Loads a puzzle of the library; any level code and any ID will do.
    void StartPuzzle(int level, std::uint32_t puzzleId);
    // Clears marks, history and the waiting picker and goes back to Pen.
    void ResetPlay();
    void OnGameRestart();
    void OnPen();
    void OnPencil();
    // Handles the picker's report of a digit: applies it to the selected
    // cell if the picker was open for it.
    void OnNumberPicked();
    // 1 when every row, column and box of the grid holds 1 to 9, else 0.
    static int IsSolved(const std::int8_t grid[kCellCount]);

    void RecordMove(int row, int col, int oldDigit, int newDigit);
    void OnUndo();
    void OnRedo();
    void InvalidateCell(int row, int col);

    void OnUpdateRestart(CommandState& item) const;
    void OnUpdatePen(CommandState& item) const;
    void OnUpdatePencil(CommandState& item) const;
    void OnUpdateUndo(CommandState& item) const;
    void OnUpdateRedo(CommandState& item) const;

  private:
    void UpdatePuzzleIdPane();
    void PlayFromGivens();
    void ApplyPick(int digit);
    void ClearHistory();

    GameWindow& m_Window;
};
