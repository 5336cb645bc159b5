// Whole games through the mouse: every empty cell clicked on the board and
// its digit clicked on the picker until "Well Done!", and pencil marks,
// Undo and Redo through the menu commands, each seen on the painted board.
#include "res/resource.h"
#include "tests/ui/board_game.h"

namespace {

using BoardPlay = BoardGame;

// Both tests act through Pick, which puts a digit into a cell given by row and column, and then
// compare the view's fields with the colours found in a painted image. The first solves the givens
// straight after Start and feeds the answers to its loop of picks. The second works on one empty
// cell and carries its state from step to step, so its commands cannot change places.
TEST_F(BoardPlay, AWholeEasyAndAWholeHardPuzzleEndInOneWellDone) {
    for (int level : {LEVEL_EASY, LEVEL_HARD}) {
        Start({level, 417});
        const Solution solution = Solve(View()->m_Givens);
        MessageBoxAnswerer answerer;
        int lastEmpty = -1;
        // Cells count row by row: cell 40 is row 40 / 9 = 4, column 40 % 9 = 4.
        for (int i = 0; i < kCellCount; ++i) {
            if (View()->m_Givens[i])
                continue;
            // Tested before the pick, so a message box raised by any digit but the last one stops
            // the test here.
            ASSERT_TRUE(answerer.seen.empty()) << "solved too early, at cell " << i;
            Pick(i / 9, i % 9, solution[static_cast<std::size_t>(i)]);
            lastEmpty = i;
        }
        ASSERT_EQ(answerer.seen.size(), 1u) << "level " << level;
        EXPECT_EQ(answerer.seen[0].text.toStdString(), "Well Done!");
        EXPECT_EQ(answerer.seen[0].caption.toStdString(), AfxGetAppName());
        EXPECT_EQ(View()->m_bSolved, 1);
        EXPECT_EQ(View()->m_bPlaying, 0);
        const QImage image = Paint();
        for (int i = 0; i < kCellCount; ++i)
            EXPECT_TRUE(ColoursIn(image, CellInside(i / 9, i % 9)).count(kDigitRgb[solution[i]]))
                << i;

        // The board is locked: no selection, no pane text, no picker.
        const std::string pane = Pane(2);
        ClickCell(lastEmpty / 9, lastEmpty % 9);
        ClickCell(0, 0);
        EXPECT_EQ(Pane(2), pane);
        // Had the click on cell 0 been taken, the selection would have moved off the last filled
        // cell.
        EXPECT_EQ(View()->m_nSelRow * 9 + View()->m_nSelCol, lastEmpty);
        EXPECT_FALSE(Picker()->IsWindowVisible());
        EXPECT_EQ(answerer.seen.size(), 1u);
    }
}

TEST_F(BoardPlay, PencilMarksUndoAndRedoShowOnTheBoard) {
    Start({LEVEL_NORMAL, 3});
    const int cell = FirstEmpty();
    const int row = cell / 9, col = cell % 9;
    const std::set<QRgb> marks = {kBoardRgb, kDigitRgb[1], kDigitRgb[5], kDigitRgb[9]};
    const std::set<QRgb> four = {kBoardRgb, kDigitRgb[4]};

    Command(ID_GAME_PENCIL);
    EXPECT_EQ(Pane(3), "Pencil");
    for (int d : {1, 5, 9, 2, 2})
        Pick(row, col, d);
    // The marks are one bit per digit, here 2 + 32 + 512 = 546; the second 2 clears the bit the
    // first one set.
    EXPECT_EQ(View()->m_Marks[cell], (1 << 1) | (1 << 5) | (1 << 9)) << "2 twice is no mark";
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), marks);

    Command(ID_GAME_PEN);
    EXPECT_EQ(Pane(3), "Pen");
    Pick(row, col, 4);
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), four) << "the digit hides the marks";
    Pick(row, col, 4);
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), marks) << "picked again, it is gone";

    // Places the 4 a third time, so that Undo has a placement to take back.
    Pick(row, col, 4);
    Command(ID_GAME_UNDO);
    EXPECT_EQ(View()->m_Grid[cell], 0);
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), marks);
    Command(ID_GAME_REDO);
    EXPECT_EQ(View()->m_Grid[cell], 4);
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), four);

    Command(ID_GAME_RESTART);
    EXPECT_EQ(View()->m_Grid[cell], 0);
    // Only the board colour is left, so Restart has removed the pencil marks as well as the digit.
    EXPECT_EQ(ColoursIn(Paint(), CellInside(row, col)), std::set<QRgb>{kBoardRgb});
}

} // namespace
