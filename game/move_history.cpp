// The move history of SudokuGame: a linear list of the latest Pen moves with
// a position that Undo moves back and Redo moves forward.
#include "game/sudoku_game.h"

#include <algorithm>
#include <iterator>

namespace {

// An entry packs a move as cell * 256 + old digit * 16 + new digit.
constexpr std::uint16_t PackMove(int cell, int oldDigit, int newDigit) {
    return static_cast<std::uint16_t>(cell * 256 + oldDigit * 16 + newDigit);
}
constexpr int CellOf(std::uint16_t entry) {
    return entry >> 8;
}
constexpr std::int8_t OldDigitOf(std::uint16_t entry) {
    return static_cast<std::int8_t>((entry >> 4) & 0xF);
}
constexpr std::int8_t NewDigitOf(std::uint16_t entry) {
    return static_cast<std::int8_t>(entry & 0xF);
}

} // namespace

void SudokuGame::ClearHistory() {
    std::fill(std::begin(m_History), std::end(m_History), 0);
    m_nHistoryPos = 0;
    m_nHistoryLen = 0;
}

// Recording drops the moves that could still have been redone. When every
// entry is in effect, the oldest one makes room, so Undo always reaches back
// over the latest moves.
void SudokuGame::RecordMove(int row, int col, int oldDigit, int newDigit) {
    if (m_nHistoryPos == kHistorySize) {
        std::copy(std::begin(m_History) + 1, std::end(m_History), std::begin(m_History));
        --m_nHistoryPos;
    }
    m_History[m_nHistoryPos] = PackMove(row * 9 + col, oldDigit, newDigit);
    ++m_nHistoryPos;
    m_nHistoryLen = m_nHistoryPos;
}

void SudokuGame::OnUndo() {
    if (m_nHistoryPos == 0)
        return;
    --m_nHistoryPos;
    const std::uint16_t entry = m_History[m_nHistoryPos];
    m_Grid[CellOf(entry)] = OldDigitOf(entry);
    InvalidateCell(CellOf(entry) / 9, CellOf(entry) % 9);
}

void SudokuGame::OnRedo() {
    if (m_nHistoryPos >= m_nHistoryLen)
        return;
    const std::uint16_t entry = m_History[m_nHistoryPos];
    m_Grid[CellOf(entry)] = NewDigitOf(entry);
    InvalidateCell(CellOf(entry) / 9, CellOf(entry) % 9);
    ++m_nHistoryPos;
}

// The whole board is repainted, whichever cell changed.
void SudokuGame::InvalidateCell(int /*row*/, int /*col*/) {
    m_Window.RequestRepaint();
}

void SudokuGame::OnUpdateUndo(CommandState& item) const {
    item.Enable(m_nHistoryPos != 0 ? 1 : 0);
}

void SudokuGame::OnUpdateRedo(CommandState& item) const {
    item.Enable(m_nHistoryPos < m_nHistoryLen ? 1 : 0);
}
