#include "game/sudoku_game.h"

#include "game/status_panes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr unsigned kAllDigits = 0x3FE; // bits 1 to 9: a group holding each digit once

// Cell j (0 to 8) of row, column or box i (0 to 8); boxes count left to
// right, top to bottom.
constexpr int RowCell(int i, int j) {
    return 9 * i + j;
}
constexpr int ColumnCell(int i, int j) {
    return i + 9 * j;
}
constexpr int BoxCell(int i, int j) {
    return 9 * (3 * (i / 3) + j / 3) + 3 * (i % 3) + j % 3;
}

// The digits a group holds; an empty cell adds bit 0, so it can never pass.
unsigned GroupDigits(const std::int8_t grid[kCellCount], int (*cellOf)(int, int), int group) {
    unsigned digits = 0;
    for (int j = 0; j < 9; ++j)
        digits |= 1u << grid[cellOf(group, j)];
    return digits;
}

// A mode item is checked while its mode is on, and offered only while it is off.
void UpdateModeItem(CommandState& item, int modeOn) {
    item.Enable(modeOn == 0 ? 1 : 0);
    item.SetCheck(modeOn);
}

} // namespace

void SudokuGame::StartPuzzle(int level, std::uint32_t puzzleId) {
    ResetPlay();
    m_nLevel = level;
    m_nPuzzleId = ReducePuzzleId(puzzleId);
    UpdatePuzzleIdPane();
    const std::uint8_t* record = GetPuzzleRecord(m_nLevel, m_nPuzzleId);
    std::copy(record, record + kCellCount, m_Givens);
    PlayFromGivens();
}

void SudokuGame::ResetPlay() {
    std::fill(std::begin(m_Marks), std::end(m_Marks), 0);
    ClearHistory();
    m_bPickerOpen = 0;
    OnPen();
    m_Window.HidePicker();
}

void SudokuGame::OnGameRestart() {
    ResetPlay();
    PlayFromGivens();
}

void SudokuGame::OnPen() {
    m_bPenMode = 1;
    m_bPencilMode = 0;
    m_Window.SetPaneText(kModePane.index, "Pen");
}

void SudokuGame::OnPencil() {
    m_bPenMode = 0;
    m_bPencilMode = 1;
    m_Window.SetPaneText(kModePane.index, "Pencil");
}

void SudokuGame::OnNumberPicked() {
    if (!m_bPickerOpen)
        return;
    ApplyPick(m_Window.TakePickedDigit());
    // Cleared only now, after a "Well Done!" box has been dismissed.
    m_bPickerOpen = 0;
}

int SudokuGame::IsSolved(const std::int8_t grid[kCellCount]) {
    for (int i = 0; i < 9; ++i) {
        if (GroupDigits(grid, RowCell, i) != kAllDigits ||
            GroupDigits(grid, ColumnCell, i) != kAllDigits ||
            GroupDigits(grid, BoxCell, i) != kAllDigits)
            return 0;
    }
    return 1;
}

void SudokuGame::OnUpdateRestart(CommandState& item) const {
    item.Enable(m_bPlaying);
}

void SudokuGame::OnUpdatePen(CommandState& item) const {
    UpdateModeItem(item, m_bPenMode);
}

void SudokuGame::OnUpdatePencil(CommandState& item) const {
    UpdateModeItem(item, m_bPencilMode);
}

void SudokuGame::UpdatePuzzleIdPane() {
    m_Window.SetPaneText(kPuzzleLabelPane.index, FormatPuzzleLabel(m_nLevel, m_nPuzzleId).c_str());
}

// The common end of a new puzzle and a restart: the givens alone on the board.
void SudokuGame::PlayFromGivens() {
    std::copy(std::begin(m_Givens), std::end(m_Givens), m_Grid);
    m_Window.RequestRepaint();
    m_bSolved = 0;
    m_bPlaying = 1;
}

// A pick outside the board or without a digit is dropped. Givens and a
// solved board need no check: the board view never opens the picker there.
void SudokuGame::ApplyPick(int digit) {
    const auto col = static_cast<std::uint32_t>(m_Window.GetSelCol());
    const auto row = static_cast<std::uint32_t>(m_Window.GetSelRow());
    if (col >= 9 || row >= 9 || digit == 0)
        return;
    const std::uint32_t cell = row * 9 + col;
    if (m_bPencilMode) {
        m_Marks[cell] = static_cast<std::uint16_t>(m_Marks[cell] ^ (1u << digit));
    } else {
        // Picking the digit the cell holds takes it out again.
        const int oldDigit = m_Grid[cell];
        const int newDigit = digit == oldDigit ? 0 : digit;
        RecordMove(static_cast<int>(row), static_cast<int>(col), oldDigit, newDigit);
        m_Grid[cell] = static_cast<std::int8_t>(newDigit);
    }
    m_Window.RequestRepaint();
    if (IsSolved(m_Grid)) {
        m_bSolved = 1;
        m_bPlaying = 0;
        m_Window.ShowMessageBox("Well Done!");
    }
}
