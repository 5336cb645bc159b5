// Left clicks on the board select the cell under the mouse, write it to
// status pane 2 and open the picker beside it unless it is a given; a right
// click hides the picker; the second press of a double click does nothing.
#include "tests/ui/board_game.h"

#include <string>

namespace {

constexpr int kSelectedCellPane = 2;

// Where the picker stands beside a cell of each column and each row.
constexpr int kPickerX[9] = {43, 86, 129, 172, 215, 258, 301, 241, 284};
// Cells are 43 pixels apart. Columns 0 to 6 have the picker at their right, x = 43 * (col + 1);
// columns 7 and 8 have it at their left, one picker width of 60 away, as in 43 * 7 - 60 = 241. The
// picker's top is the cell's top, 43 * row, except in row 8: 344 + 60 would pass the board's 392
// pixels, so it stands at 327.
constexpr int kPickerY[9] = {0, 43, 86, 129, 172, 215, 258, 301, 327};

// Takes row and column from 0 and writes them from 1. An empty cell ends at the colon: (0, 0, 0)
// gives "(1,1):" and (3, 1, 7) gives "(4,2):7".
std::string CellText(int row, int col, int digit) {
    std::string text = "(";
    text += std::to_string(row + 1);
    text += ',';
    text += std::to_string(col + 1);
    text += "):";
    if (digit != 0)
        text += std::to_string(digit);
    return text;
}

struct BoardClicks : BoardGame {
    void SetUp() override {
        BoardGame::SetUp();
        // The corner cells at the top left and the bottom right are empty.
        const auto puzzle =
            FindPuzzle([](const std::uint8_t* record) { return !record[0] && !record[80]; });
        // A fatal failure in SetUp keeps the test body from running, so no test clicks the corners
        // of an unsuitable puzzle.
        ASSERT_TRUE(puzzle);
        Start(*puzzle);
    }
    // The givens lie row after row with 0 for an empty cell, so the result serves both as the
    // digit and as a condition.
    int Given(int row, int col) const { return View()->m_Givens[9 * row + col]; }
};

// x gives the column and y the row, each divided by 43 and held to 8 at most: 42 is still cell 0,
// 43 is cell 1, and 387 / 43 = 9 becomes 8.
TEST_F(BoardClicks, AClickSelectsTheCellUnderTheMouseAndLastCellsTakeTheRest) {
    struct Case {
        QPoint point;
        int row, col;
    } cases[] = {{{0, 0}, 0, 0},     {{42, 42}, 0, 0},   {{43, 43}, 1, 1},
                 {{390, 100}, 2, 8}, {{386, 0}, 0, 8},   {{387, 0}, 0, 8},
                 {{391, 391}, 8, 8}, {{100, 390}, 8, 2}, {{200, 300}, 6, 4}};
    for (const Case& c : cases) {
        ClickBoard(c.point);
        EXPECT_EQ(View()->m_nSelRow, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(View()->m_nSelCol, c.col) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(Pane(kSelectedCellPane),
                  CellText(c.row, c.col, View()->m_Grid[9 * c.row + c.col]));
    }
    // The text is written out here, so the check does not lean on CellText; SetUp made sure that
    // this cell is empty.
    ClickBoard(QPoint(0, 0));
    EXPECT_EQ(Pane(kSelectedCellPane), "(1,1):");
}

// Row and column differ on purpose: swapped, the pane would read "(2,4)".
TEST_F(BoardClicks, PaneTwoShowsAGivenRowFirstCountedFromOne) {
    const auto puzzle =
        FindPuzzle([](const std::uint8_t* record) { return record[9 * 3 + 1] == 7; });
    ASSERT_TRUE(puzzle);
    Start(*puzzle);
    ClickCell(3, 1);
    EXPECT_EQ(Pane(kSelectedCellPane), "(4,2):7");
}

TEST_F(BoardClicks, ThePickerOpensBesideEveryCellButAGiven) {
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // Cleared before each click, since the flag would otherwise still be 1 from the cell
            // before and the check for a given could not tell that its click left it alone.
            View()->m_bPickerOpen = 0;
            ClickCell(row, col);
            if (Given(row, col)) {
                EXPECT_FALSE(Picker()->IsWindowVisible()) << row << "," << col;
                EXPECT_EQ(View()->m_bPickerOpen, 0) << row << "," << col;
                continue;
            }
            EXPECT_TRUE(Picker()->IsWindowVisible()) << row << "," << col;
            EXPECT_EQ(PickerPosition(), QPoint(kPickerX[col], kPickerY[row])) << row << "," << col;
            EXPECT_EQ(Picker()->GetWidget()->size(), QSize(60, 60));
            EXPECT_EQ(View()->m_bPickerOpen, 1);
        }
    ClickCell(0, 0);
    EXPECT_EQ(PickerPosition(), QPoint(43, 0));
    ClickCell(8, 8);
    EXPECT_EQ(PickerPosition(), QPoint(284, 327));
}

// The flag does not follow the picker's visibility: a click on a given hides the window and leaves
// the flag at 1, while picking a digit sets it to 0.
TEST_F(BoardClicks, AClickOnAGivenHidesTheOpenPickerAndKeepsItsFlag) {
    ClickCell(0, 0);
    ASSERT_TRUE(Picker()->IsWindowVisible());
    const int given = FirstGiven();
    ClickCell(given / 9, given % 9);
    EXPECT_FALSE(Picker()->IsWindowVisible());
    EXPECT_EQ(View()->m_bPickerOpen, 1);
    EXPECT_EQ(Pane(kSelectedCellPane), CellText(given / 9, given % 9, View()->m_Givens[given]));
}

TEST_F(BoardClicks, ARightClickHidesThePickerAndChangesNothingElse) {
    ClickCell(8, 8);
    ASSERT_TRUE(Picker()->IsWindowVisible());
    const std::string pane = Pane(kSelectedCellPane);
    // The point lies in row 2, column 2, away from the selected cell (8,8), so a right click that
    // selected would show in the checks below.
    ClickBoard(QPoint(100, 100), Qt::RightButton);
    EXPECT_FALSE(Picker()->IsWindowVisible());
    EXPECT_EQ(View()->m_nSelRow, 8);
    EXPECT_EQ(View()->m_nSelCol, 8);
    EXPECT_EQ(View()->m_bPickerOpen, 1);
    EXPECT_EQ(Pane(kSelectedCellPane), pane);
}

TEST_F(BoardClicks, TheSecondPressOfADoubleClickNeitherSelectsNorMovesThePicker) {
    ClickCell(0, 0);
    // Another cell that is not a given; the puzzle's first empty cell is (0,0).
    const int other = Cells(false).at(1);
    const int row = other / 9, col = other % 9;
    // Mouse positions count from the widget's corner and cell positions from the client area,
    // hence the added origin.
    QTest::mouseDClick(View()->GetWidget(), Qt::LeftButton, {},
                       CellCentre(row, col) + View()->ClientOrigin());
    EXPECT_EQ(View()->m_nSelRow, 0);
    EXPECT_EQ(View()->m_nSelCol, 0);
    EXPECT_EQ(PickerPosition(), QPoint(43, 0));
    EXPECT_EQ(Pane(kSelectedCellPane), "(1,1):");
}

// The digit goes into m_Grid and not into m_Givens, so the cell still counts as open and the next
// click shows the picker again.
TEST_F(BoardClicks, APickedDigitGoesToTheCellAndShowsInPaneTwoOnTheNextClick) {
    Pick(0, 0, 5);
    EXPECT_FALSE(Picker()->IsWindowVisible());
    EXPECT_EQ(View()->m_Grid[0], 5);
    EXPECT_EQ(View()->m_bPickerOpen, 0);
    ClickCell(0, 0);
    EXPECT_EQ(Pane(kSelectedCellPane), "(1,1):5");
    EXPECT_TRUE(Picker()->IsWindowVisible()) << "a player's digit can be replaced";
}

} // namespace
