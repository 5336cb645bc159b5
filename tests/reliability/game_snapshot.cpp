/*
 * Copies the state of the view, the picker and the status bar into plain values, then compares two
 * such copies part by part. Take reads the live windows, while DifferenceFrom works on the copies
 * alone.
 */
#include "tests/reliability/game_snapshot.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

// The view, picker and status bar are used without a null check, so the game must be Complete().
GameSnapshot GameSnapshot::Take(const GameScreen& game) {
    const CSudokuView& v = *game.view;
    GameSnapshot s;
    std::copy(std::begin(v.m_Givens), std::end(v.m_Givens), s.givens.begin());
    std::copy(std::begin(v.m_Grid), std::end(v.m_Grid), s.grid.begin());
    std::copy(std::begin(v.m_Marks), std::end(v.m_Marks), s.marks.begin());
    // The whole buffer is copied, also what lies beyond historyLen, so a change in unused entries
    // counts as a changed history.
    std::copy(std::begin(v.m_History), std::end(v.m_History), s.history.begin());
    s.historyPos = v.m_nHistoryPos;
    s.historyLen = v.m_nHistoryLen;
    s.penMode = v.m_bPenMode;
    s.pencilMode = v.m_bPencilMode;
    s.solved = v.m_bSolved;
    s.playing = v.m_bPlaying;
    s.level = v.m_nLevel;
    s.puzzleId = v.m_nPuzzleId;
    s.pickerOpen = v.m_bPickerOpen;
    s.selCol = v.m_nSelCol;
    s.selRow = v.m_nSelRow;
    s.pickerVisible = game.picker->IsWindowVisible() != FALSE;
    // The position is relative to the parent widget and is taken for a hidden picker too, so
    // moving it while hidden counts as a change.
    s.pickerPlace = game.picker->GetWidget()->pos();
    for (int pane = 0; pane < 4; ++pane)
        s.panes[pane] = game.statusBar->GetPaneText(pane);
    return s;
}

std::string GameSnapshot::DifferenceFrom(const GameSnapshot& before) const {
    // The order decides which part is named: if both the grid and the history differ, the text is
    // "the grid changed".
    const std::initializer_list<std::pair<const char*, bool>> parts = {
        {"the givens", givens == before.givens},
        {"the grid", grid == before.grid},
        {"the pencil marks", marks == before.marks},
        {"the history", history == before.history && historyPos == before.historyPos &&
                            historyLen == before.historyLen},
        {"the mode", penMode == before.penMode && pencilMode == before.pencilMode},
        {"the solved or playing state", solved == before.solved && playing == before.playing},
        {"the puzzle", level == before.level && puzzleId == before.puzzleId},
        {"the selection", selCol == before.selCol && selRow == before.selRow},
        {"the picker", pickerOpen == before.pickerOpen && pickerVisible == before.pickerVisible &&
                           pickerPlace == before.pickerPlace},
        {"the status bar", panes == before.panes},
    };
    for (const auto& [name, same] : parts) {
        if (!same)
            return std::string(name) + " changed";
    }
    return {};
}
