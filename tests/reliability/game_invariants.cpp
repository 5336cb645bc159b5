/*
 * Checks a running game screen against rules that must hold between any two actions. Watch
 * attaches the checker to the view's widget, where the event filter counts paintings and notes the
 * client size at each. Check then compares the model, the status bar panes, the picker and the
 * view's size, and returns a description of the first broken rule, or an empty string. Earlier
 * checks guard later ones: the selected cell is proved to be in range before it indexes the picker
 * tables.
 */
#include "tests/reliability/game_invariants.h"

#include <QEvent>
#include <algorithm>
#include <iterator>

namespace {

// Where the board view shows the picker: right of the cell, or left of it in
// the last two columns; level with it, or raised in the last row.
constexpr int kPickerXs[9] = {43, 86, 129, 172, 215, 258, 301, 241, 284};
// Cells are 43 apart. Columns 0 to 6 put the picker at 43 * (column + 1); columns 7 and 8 put it
// at 43 * column - 60, so 301 - 60 = 241 and 344 - 60 = 284. Row 8 would start at 344 but is
// raised to 327, where 327 + 60 = 387 = 9 * 43.
constexpr int kPickerYs[9] = {0, 43, 86, 129, 172, 215, 258, 301, 327};
constexpr int kPickerSide = 60;

QSize ClientSize(const CWnd* wnd) {
    CRect client;
    wnd->GetClientRect(&client);
    return {client.Width(), client.Height()};
}

std::string CellName(int cell) {
    return "cell " + std::to_string(cell) + " (row " + std::to_string(cell / 9) + ", column " +
           std::to_string(cell % 9) + ")";
}

} // namespace

void InvariantChecker::Watch(const GameScreen& game) {
    m_clientAtPainting = QSize();
    // Both counters restart together, so paintings from before this call do not count as new in
    // the next Check.
    m_paintings = m_paintingsChecked = 0;
    game.view->GetWidget()->installEventFilter(this);
}

bool InvariantChecker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++m_paintings;
        // A filter runs before the widget handles the event, so this is the size the painting
        // starts from, not the one it leaves.
        m_clientAtPainting = ClientSize(CWnd::FromWidget(static_cast<QWidget*>(watched)));
    }
    // Returning true would swallow the event and the view would never paint.
    return false;
}

std::string InvariantChecker::Check(const GameScreen& game) {
    const CSudokuView& v = *game.view;
    for (int i = 0; i < kCellCount; ++i) {
        if (!Holds(v.m_Givens[i] >= 0 && v.m_Givens[i] <= 9 && v.m_Grid[i] >= 0 &&
                   v.m_Grid[i] <= 9))
            return CellName(i) + " holds " + std::to_string(v.m_Grid[i]) + ", given " +
                   std::to_string(v.m_Givens[i]);
        if (!Holds(v.m_Givens[i] == 0 || v.m_Grid[i] == v.m_Givens[i]))
            return "the given of " + CellName(i) + " was overwritten with " +
                   std::to_string(v.m_Grid[i]);
        // 0x3FE has bits 1 to 9 set, one for each digit.
        if (!Holds((v.m_Marks[i] & ~0x3FEu) == 0))
            return "the marks of " + CellName(i) +
                   " use bits outside 1 to 9: " + std::to_string(v.m_Marks[i]);
    }
    // The sum alone would accept 2 and -1; with a product of 0 as well, one flag must be 1 and the
    // other 0.
    if (!Holds(v.m_bPenMode + v.m_bPencilMode == 1 && v.m_bPenMode * v.m_bPencilMode == 0))
        return "not exactly one mode: pen " + std::to_string(v.m_bPenMode) + ", pencil " +
               std::to_string(v.m_bPencilMode);
    if (!Holds(!(v.m_bSolved && v.m_bPlaying)))
        return "solved and playing at once";
    if (!Holds(v.m_bSolved + v.m_bPlaying == 1))
        return "neither solved nor playing with a puzzle loaded";
    if (!Holds(v.m_nHistoryPos <= v.m_nHistoryLen && v.m_nHistoryLen <= kHistorySize))
        return "history position " + std::to_string(v.m_nHistoryPos) + ", length " +
               std::to_string(v.m_nHistoryLen);
    // Entries past the position are checked too, since Redo can still apply them. An entry of
    // 0x2B47 is cell 43 going from 4 to 7. The cell is tested first so that it can index the
    // givens.
    for (std::uint32_t i = 0; i < v.m_nHistoryLen; ++i) {
        const int entry = v.m_History[i];
        const int cell = entry >> 8;
        if (!Holds(cell < kCellCount && (entry >> 4 & 15) <= 9 && (entry & 15) <= 9 &&
                   v.m_Givens[cell] == 0))
            return "history entry " + std::to_string(i) + " is " + std::to_string(entry);
    }

    const std::string label = FormatPuzzleLabel(v.m_nLevel, v.m_nPuzzleId);
    if (!Holds(v.m_nPuzzleId >= 0 && v.m_nPuzzleId < kPuzzleCount &&
               game.statusBar->GetPaneText(1) == label))
        return "pane 1 shows \"" + game.statusBar->GetPaneText(1) + "\" for " + label;
    const char* mode = v.m_bPenMode ? "Pen" : "Pencil";
    if (!Holds(game.statusBar->GetPaneText(3) == mode))
        return "pane 3 shows \"" + game.statusBar->GetPaneText(3) + "\" in " + mode + " mode";
    if (!Holds(v.m_nSelRow >= 0 && v.m_nSelRow <= 8 && v.m_nSelCol >= 0 && v.m_nSelCol <= 8))
        return "the selected cell is row " + std::to_string(v.m_nSelRow) + ", column " +
               std::to_string(v.m_nSelCol);
    const std::string cellPane = game.statusBar->GetPaneText(2);
    const std::string selected =
        "(" + std::to_string(v.m_nSelRow + 1) + "," + std::to_string(v.m_nSelCol + 1) + "):";
    // Searching backwards from position 0 makes rfind a test for a prefix. Row 4, column 7 must
    // show text starting with "(5,8):".
    if (!Holds(cellPane.empty() || cellPane.rfind(selected, 0) == 0))
        return "pane 2 shows \"" + cellPane + "\" with " + selected + " selected";

    if (game.picker->IsWindowVisible()) {
        const QWidget* picker = game.picker->GetWidget();
        // Subtracting the client origin turns the picker's position into the board coordinates
        // used by the tables.
        const QPoint place = picker->pos() - v.ClientOrigin();
        const bool known =
            std::find(std::begin(kPickerXs), std::end(kPickerXs), place.x()) !=
                std::end(kPickerXs) &&
            std::find(std::begin(kPickerYs), std::end(kPickerYs), place.y()) != std::end(kPickerYs);
        if (!Holds(known && picker->size() == QSize(kPickerSide, kPickerSide)))
            return "the picker stands at (" + std::to_string(place.x()) + ", " +
                   std::to_string(place.y()) + ") with the size " +
                   std::to_string(picker->width()) + " x " + std::to_string(picker->height());
        // The test before accepts any position from the tables; this one demands the position of
        // the selected cell, so the two failures get different messages.
        if (!Holds(place == QPoint(kPickerXs[v.m_nSelCol], kPickerYs[v.m_nSelRow])))
            return "the shown picker is not beside the selected cell";
        if (!Holds(v.m_bPickerOpen == 1 && v.m_bSolved == 0 &&
                   v.m_Givens[9 * v.m_nSelRow + v.m_nSelCol] == 0))
            return "the picker is shown while no digit can be taken";
    }

    // Only a painting fits the frame: a frame made smaller than the board
    // since the last one keeps its size until the next.
    const bool painted = m_paintings > m_paintingsChecked;
    m_paintingsChecked = m_paintings;
    const QSize client = ClientSize(game.view);
    // A painting that had at least the board's side in both directions must leave exactly that
    // size. If either side was short, or nothing was painted since the last check, any size
    // passes.
    if (!Holds(!painted || m_clientAtPainting.width() < kBoardSide ||
               m_clientAtPainting.height() < kBoardSide || client == QSize(kBoardSide, kBoardSide)))
        return "the view's client area is " + std::to_string(client.width()) + " x " +
               std::to_string(client.height()) + " after a painting at " +
               std::to_string(m_clientAtPainting.width()) + " x " +
               std::to_string(m_clientAtPainting.height());
    return {};
}
