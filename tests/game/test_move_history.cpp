// Recording Pen moves, Undo and Redo, and the window over the latest moves.
#include "game_test_support.h"

namespace {

using Trace = std::vector<std::string>;

// The empty cells of Easy 0, in cell-index order.
std::vector<int> EmptyCells() {
    std::vector<int> cells;
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (kEasy0[cell] == 0)
            cells.push_back(cell);
    }
    return cells;
}

TEST_F(GameTest, EntriesPackCellOldAndNewDigit) {
    StartEasy0();
    Pick(4, 7, 5); // cell 43, empty to 5
    Pick(0, 0, 5);
    Pick(0, 0, 5); // 5 to empty
    ASSERT_EQ(game.m_nHistoryLen, 3u);
    EXPECT_EQ(game.m_History[0], 0x2B05);
    EXPECT_EQ(game.m_History[1], 0x0005);
    EXPECT_EQ(game.m_History[2], 0x0050);
}

TEST_F(GameTest, RecordingAfterUndoDropsWhatCouldBeRedone) {
    StartEasy0();
    Pick(0, 0, 1);
    Pick(0, 1, 2);
    Pick(1, 3, 3);
    game.OnUndo();
    game.OnUndo();
    Pick(1, 4, 8);
    EXPECT_EQ(game.m_nHistoryLen, 2u);
    EXPECT_EQ(game.m_nHistoryPos, 2u);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRedo, game), (Trace{"enable 0"}));
    window.TakeTrace();
    game.OnRedo();
    EXPECT_TRUE(window.trace.empty());
    EXPECT_EQ(game.m_Grid[1], 0) << "the undone move stays undone";
    EXPECT_EQ(game.m_Grid[9 + 3], 0);
    EXPECT_EQ(game.m_Grid[9 + 4], 8);
}

// Undo and Redo change the grid and nothing else: marks, mode and a waiting
// picker stay, and the next pick starts from the digit now in the cell.
TEST_F(GameTest, UndoAndRedoTouchOnlyTheGridAndThePosition) {
    StartEasy0();
    game.OnPencil();
    Pick(0, 0, 3);
    game.OnPen();
    Pick(0, 0, 4);
    Pick(0, 0, 6);
    game.OnPencil();
    window.selRow = 0;
    window.selCol = 0;
    game.m_bPickerOpen = 1;
    window.TakeTrace();

    game.OnUndo();
    EXPECT_EQ(window.TakeTrace(), (Trace{"repaint"}));
    EXPECT_EQ(game.m_Grid[0], 4);
    EXPECT_EQ(game.m_Marks[0], 1u << 3);
    EXPECT_EQ(game.m_bPencilMode, 1);
    EXPECT_EQ(game.m_bPickerOpen, 1);
    EXPECT_EQ(game.m_nHistoryPos, 1u);
    EXPECT_EQ(game.m_nHistoryLen, 2u);

    game.OnPen();
    window.pickedDigit = 4;
    game.OnNumberPicked();
    EXPECT_EQ(game.m_Grid[0], 0);
    EXPECT_EQ(game.m_History[1], 0x0040) << "recorded with the digit that Undo put back as old";
}

TEST_F(GameTest, UndoAndRedoItemsFollowThePosition) {
    struct Case {
        const char* what;
        std::vector<int> moves; // > 0: Pen picks on cell 0 of that digit; -1 Undo
        Trace wantUndo, wantRedo;
    };
    const Case cases[] = {
        {"nothing recorded", {}, {"enable 0"}, {"enable 0"}},
        {"one move", {4}, {"enable 1"}, {"enable 0"}},
        {"one move undone", {4, -1}, {"enable 0"}, {"enable 1"}},
        {"two moves, one undone", {4, 5, -1}, {"enable 1"}, {"enable 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEasy0();
        for (int move : c.moves)
            move < 0 ? game.OnUndo() : Pick(0, 0, move);
        EXPECT_EQ(Calls(&SudokuGame::OnUpdateUndo, game), c.wantUndo);
        EXPECT_EQ(Calls(&SudokuGame::OnUpdateRedo, game), c.wantRedo);
    }
}

// Beyond the history's size the oldest moves give way: after 300 moves the
// latest 256 can be undone, back to the grid as it was after move 44.
TEST_F(GameTest, TheHistoryKeepsTheLatestMovesBeyondItsSize) {
    StartEasy0();
    const std::vector<int> cells = EmptyCells();
    std::vector<Grid> after = {GridOf(game.m_Grid)}; // after[k]: the grid after k moves
    for (int move = 0; move < 300; ++move) {
        const int cell = cells[move % cells.size()];
        Pick(cell / 9, cell % 9, move % 9 + 1);
        after.push_back(GridOf(game.m_Grid));
    }
    EXPECT_EQ(game.m_nHistoryLen, 256u);
    EXPECT_EQ(game.m_nHistoryPos, 256u);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateUndo, game), (Trace{"enable 1"}));
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRedo, game), (Trace{"enable 0"}));

    for (int undo = 1; undo <= 256; ++undo) {
        game.OnUndo();
        ASSERT_EQ(GridOf(game.m_Grid), after[300 - undo]) << "undo " << undo;
    }
    window.TakeTrace();
    game.OnUndo();
    EXPECT_TRUE(window.trace.empty());
    EXPECT_EQ(GridOf(game.m_Grid), after[44]);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateUndo, game), (Trace{"enable 0"}));

    for (int redo = 1; redo <= 256; ++redo)
        game.OnRedo();
    EXPECT_EQ(GridOf(game.m_Grid), after[300]);
    EXPECT_EQ(game.m_nHistoryPos, 256u);

    // A move after some undos in a full history cuts it short as usual.
    for (int undo = 0; undo < 10; ++undo)
        game.OnUndo();
    Pick(0, 0, 9);
    EXPECT_EQ(game.m_nHistoryLen, 247u);
    EXPECT_EQ(game.m_nHistoryPos, 247u);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRedo, game), (Trace{"enable 0"}));
}

TEST_F(GameTest, UndoAndRedoAfterWellDoneKeepTheBoardLocked) {
    StartEasy0();
    FillEasy0Except(-1);
    ASSERT_EQ(game.m_bSolved, 1);
    const int last = EmptyCells().back();
    window.TakeTrace();

    game.OnUndo();
    EXPECT_EQ(window.TakeTrace(), (Trace{"repaint"}));
    EXPECT_EQ(game.m_Grid[last], 0);
    EXPECT_EQ(game.m_bSolved, 1);
    EXPECT_EQ(game.m_bPlaying, 0);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRestart, game), (Trace{"enable 0"}));

    game.OnRedo();
    EXPECT_EQ(window.TakeTrace(), (Trace{"repaint"})) << "no second Well Done!";
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0Solution);
    EXPECT_EQ(game.m_bSolved, 1);
}

} // namespace
