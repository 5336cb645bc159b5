// Loading, restarting, the two input modes, picks and the solved board.
#include "game_test_support.h"

#include <numeric>

namespace {

using Trace = std::vector<std::string>;

constexpr int kRow = 4; // an empty cell of Easy 0, cell index 43
constexpr int kCol = 7;
constexpr int kCell = kRow * 9 + kCol;

// Bit d stands for digit d, so Marks({3, 5}) is 0x28 and bit 0 stays clear for the digits 1 to 9.
constexpr std::uint16_t Marks(std::initializer_list<int> digits) {
    std::uint16_t marks = 0;
    for (int digit : digits)
        marks = static_cast<std::uint16_t>(marks | (1u << digit));
    return marks;
}

bool NoMarks(const SudokuGame& game) {
    return std::all_of(std::begin(game.m_Marks), std::end(game.m_Marks),
                       [](std::uint16_t marks) { return marks == 0; });
}

TEST_F(GameTest, StartsWithNoPuzzleInPenMode) {
    EXPECT_EQ(game.m_bSolved, 0);
    EXPECT_EQ(game.m_bPlaying, 0);
    EXPECT_EQ(game.m_bPickerOpen, 0);
    EXPECT_EQ(game.m_bPenMode, 1);
    EXPECT_EQ(game.m_bPencilMode, 0);
    EXPECT_EQ(GridOf(game.m_Grid), Grid{});
    EXPECT_EQ(game.m_nHistoryLen, 0u);
    EXPECT_TRUE(window.trace.empty());
}

// A new puzzle over a solved one with marks, moves, Pencil mode and an open
// picker: what the model holds at each of its outputs.
TEST_F(GameTest, StartPuzzleResetsPlayThenLabelsThenLoadsThenPlays) {
    // The setup gives the reset something to undo in each part: a history entry, pencil marks, a
    // solved board, Pencil mode and the picker flag. The wrong 9 stays in the cell until the last
    // pick replaces it and solves the board.
    StartEasy0();
    Pick(kRow, kCol, 9); // a wrong digit, recorded
    FillEasy0Except(kCell);
    game.OnPencil();
    Pick(kRow, kCol, 3);
    game.OnPen();
    Pick(kRow, kCol, kEasy0Solution[kCell]);
    ASSERT_EQ(game.m_bSolved, 1);
    game.OnPencil();
    game.m_bPickerOpen = 1;
    window.TakeTrace();

    struct Moment {
        int level, puzzleId, solved, playing, pickerOpen, penMode;
        bool noMarks;
        std::uint32_t historyLen;
        Grid givens, grid;
    };
    std::vector<Moment> moments;
    // Copies the model at each traced output, so the checks below can tell what had already
    // changed when that line was written. The hook holds moments by reference and must not fire
    // once the test body has returned.
    window.onTrace = [&](const std::string&) {
        moments.push_back({game.m_nLevel, game.m_nPuzzleId, game.m_bSolved, game.m_bPlaying,
                           game.m_bPickerOpen, game.m_bPenMode, NoMarks(game), game.m_nHistoryLen,
                           GridOf(game.m_Givens), GridOf(game.m_Grid)});
    };
    game.StartPuzzle(LEVEL_HARD, 0);

    // Asserted, not just expected, because the indexes into moments below rely on these four
    // outputs in this order.
    ASSERT_EQ(window.trace,
              (Trace{"pane 3 Pen", "hide picker", "pane 1 PuzzleID:Hard#0", "repaint"}));
    // By the first output the marks, history, picker and mode are already reset, while the level
    // is still the old one.
    const Moment& reset = moments[0];
    EXPECT_TRUE(reset.noMarks);
    EXPECT_EQ(reset.historyLen, 0u);
    EXPECT_EQ(reset.pickerOpen, 0);
    EXPECT_EQ(reset.penMode, 1);
    EXPECT_EQ(reset.level, LEVEL_EASY);
    // The label is written with the new level and id while the givens are still those of Easy 0,
    // so the record is loaded only after it.
    const Moment& label = moments[2];
    EXPECT_EQ(label.level, LEVEL_HARD);
    EXPECT_EQ(label.puzzleId, 0);
    EXPECT_EQ(label.givens, kEasy0);
    // The new board is in place at the repaint, but the solved and playing flags still belong to
    // the old game. They change after it, as the last checks show.
    const Moment& repaint = moments[3];
    EXPECT_EQ(repaint.givens, kHard0);
    EXPECT_EQ(repaint.grid, kHard0);
    EXPECT_EQ(repaint.solved, 1);
    EXPECT_EQ(repaint.playing, 0);
    EXPECT_EQ(game.m_bSolved, 0);
    EXPECT_EQ(game.m_bPlaying, 1);
    EXPECT_EQ(game.m_bPencilMode, 0);
}

TEST_F(GameTest, StartPuzzleKeepsTheLevelCodeAndReducesTheId) {
    struct Case {
        int level;
        std::uint32_t id;
        int reducedId;
        const char* label;
        const Grid* listedRecord; // for the records whose content is known here
    };
    // The id is reduced modulo 1000: 1234 gives 234, 1000 wraps to 0, and 0xFFFFFFFF is 4294967295
    // and gives 295, so it must be reduced as unsigned. Level codes 7 and -1 are labelled Easy but
    // stay unchanged in m_nLevel.
    const Case cases[] = {
        {LEVEL_EASY, 1234, 234, "PuzzleID:Easy#234", nullptr},
        {LEVEL_NORMAL, 999, 999, "PuzzleID:Normal#999", &kNormal999},
        {LEVEL_HARD, 1000, 0, "PuzzleID:Hard#0", &kHard0},
        {7, 0xFFFFFFFFu, 295, "PuzzleID:Easy#295", nullptr},
        {-1, 0, 0, "PuzzleID:Easy#0", &kEasy0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game.StartPuzzle(c.level, c.id);
        EXPECT_EQ(game.m_nLevel, c.level);
        EXPECT_EQ(game.m_nPuzzleId, c.reducedId);
        // Index 2 is the label, after the pane 3 and hide picker lines. Taking the trace in each
        // round keeps that index right for the next one.
        EXPECT_EQ(window.TakeTrace()[2], std::string("pane 1 ") + c.label);
        const std::uint8_t* record = GetPuzzleRecord(c.level, c.reducedId);
        EXPECT_TRUE(std::equal(record, record + kCellCount, std::begin(game.m_Givens)));
        EXPECT_EQ(GridOf(game.m_Grid), GridOf(game.m_Givens));
        if (c.listedRecord) {
            EXPECT_EQ(GridOf(game.m_Givens), *c.listedRecord);
        }
    }
}

TEST_F(GameTest, RestartKeepsThePuzzleAndClearsEverythingPlayed) {
    // Id 1000 is stored as 0, so the board can be compared with kEasy0.
    game.StartPuzzle(LEVEL_EASY, 1000);
    Pick(0, 0, 4);
    Pick(kRow, kCol, 5);
    // One Undo after two picks leaves position 1 and length 2, so the restart has an entry waiting
    // for Redo to drop as well.
    game.OnUndo();
    game.OnPencil();
    Pick(kRow, kCol, 2);
    game.m_bPickerOpen = 1;
    window.pickedDigit = 6;
    window.TakeTrace();

    game.OnGameRestart();

    // There is no pane 1 line, unlike in StartPuzzle, because the level and id stay the same.
    EXPECT_EQ(window.TakeTrace(), (Trace{"pane 3 Pen", "hide picker", "repaint"}));
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0);
    EXPECT_TRUE(NoMarks(game));
    EXPECT_EQ(game.m_nHistoryPos, 0u);
    EXPECT_EQ(game.m_nHistoryLen, 0u);
    // Entries are packed numbers that are not negative, so a sum of 0 means each slot was wiped,
    // not just the length reset.
    EXPECT_EQ(std::accumulate(std::begin(game.m_History), std::end(game.m_History), 0), 0);
    EXPECT_EQ(game.m_bPenMode, 1);
    EXPECT_EQ(game.m_bPencilMode, 0);
    EXPECT_EQ(game.m_bPickerOpen, 0);
    EXPECT_EQ(game.m_nLevel, LEVEL_EASY);
    EXPECT_EQ(game.m_nPuzzleId, 0);
    EXPECT_EQ(game.m_bSolved, 0);
    EXPECT_EQ(game.m_bPlaying, 1);

    // The picker that was open when the puzzle restarted delivers nothing.
    game.OnNumberPicked();
    // With the picker flag cleared, OnNumberPicked does not even take the digit: no take line
    // appears and the 6 stays in the window.
    EXPECT_TRUE(window.trace.empty());
    EXPECT_EQ(window.pickedDigit, 6);
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0);
}

// One cell through both modes, Undo and Redo. Marks stay as they are under
// a digit and are there again once the cell is empty.
TEST_F(GameTest, PenAndPencilPicksUndoAndRedoOnOneCell) {
    enum Action { kPen, kPencil, kUndo, kRedo };
    struct Step {
        Action action;
        int digit;
        int wantDigit;
        std::uint16_t wantMarks;
        Trace wantTrace;
    };
    // Pencil toggles a mark: 3, 5 and 3 again leave {5}. Pen writes 4 without touching the marks,
    // 7 replaces the 4, and a second 7 empties the cell. Three Undos lead back through 7 and 4 to
    // 0; a fourth finds nothing and does not even repaint. Redo mirrors this.
    const Step steps[] = {
        {kPencil, 3, 0, Marks({3}), {"take 3", "repaint"}},
        {kPencil, 5, 0, Marks({3, 5}), {"take 5", "repaint"}},
        {kPencil, 3, 0, Marks({5}), {"take 3", "repaint"}},
        {kPen, 4, 4, Marks({5}), {"take 4", "repaint"}},
        {kPencil, 2, 4, Marks({2, 5}), {"take 2", "repaint"}},
        {kPen, 7, 7, Marks({2, 5}), {"take 7", "repaint"}},
        {kPen, 7, 0, Marks({2, 5}), {"take 7", "repaint"}},
        {kUndo, 0, 7, Marks({2, 5}), {"repaint"}},
        {kUndo, 0, 4, Marks({2, 5}), {"repaint"}},
        {kUndo, 0, 0, Marks({2, 5}), {"repaint"}},
        {kUndo, 0, 0, Marks({2, 5}), {}},
        {kRedo, 0, 4, Marks({2, 5}), {"repaint"}},
        {kRedo, 0, 7, Marks({2, 5}), {"repaint"}},
        {kRedo, 0, 0, Marks({2, 5}), {"repaint"}},
        {kRedo, 0, 0, Marks({2, 5}), {}},
    };
    StartEasy0();
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++number));
        switch (step.action) {
        case kPen:
        case kPencil:
            step.action == kPen ? game.OnPen() : game.OnPencil();
            // Drops any output of the mode switch, so wantTrace lists only what the pick causes.
            window.TakeTrace();
            Pick(kRow, kCol, step.digit);
            break;
        case kUndo:
            game.OnUndo();
            break;
        case kRedo:
            game.OnRedo();
            break;
        }
        EXPECT_EQ(window.TakeTrace(), step.wantTrace);
        EXPECT_EQ(game.m_Grid[kCell], step.wantDigit);
        EXPECT_EQ(game.m_Marks[kCell], step.wantMarks);
        EXPECT_EQ(game.m_bPickerOpen, 0);
    }
    // Only the three Pen picks are recorded. The four Pencil picks leave no entry, which is why
    // Undo and Redo above never change the marks.
    ASSERT_EQ(game.m_nHistoryLen, 3u);
    EXPECT_EQ(game.m_nHistoryPos, 3u);
    // An entry is cell << 8 | old digit << 4 | new digit. Cell 43 is 0x2B, so 0 to 4 gives 0x2B04,
    // 4 to 7 gives 0x2B47, and clearing the 7 gives 0x2B70.
    EXPECT_EQ(game.m_History[0], 0x2B04);
    EXPECT_EQ(game.m_History[1], 0x2B47);
    EXPECT_EQ(game.m_History[2], 0x2B70);
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0);
}

TEST_F(GameTest, PencilMarksAccumulateUpToAllNineDigits) {
    StartEasy0();
    game.OnPencil();
    for (int digit = 1; digit <= 9; ++digit)
        Pick(kRow, kCol, digit);
    // Bits 1 to 9 are set: 2 + 4 + ... + 512 = 1022, or 0x3FE.
    EXPECT_EQ(game.m_Marks[kCell], 0x3FE);
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0);
    EXPECT_EQ(game.m_nHistoryLen, 0u);
}

// The mode in force when the digit arrives decides, not the one in force
// when the picker opened; switching leaves the picker waiting.
TEST_F(GameTest, ModeSwitchWhileThePickerIsOpenAppliesToTheComingPick) {
    StartEasy0();
    window.selRow = kRow;
    window.selCol = kCol;
    // The flag is set by hand to hold the game between the opening of the picker and the arrival
    // of a digit.
    game.m_bPickerOpen = 1;
    game.OnPencil();
    EXPECT_EQ(window.TakeTrace(), (Trace{"pane 3 Pencil"}));
    EXPECT_EQ(game.m_bPickerOpen, 1);
    window.pickedDigit = 6;
    game.OnNumberPicked();
    EXPECT_EQ(game.m_Marks[kCell], Marks({6}));
    EXPECT_EQ(game.m_Grid[kCell], 0);

    game.m_bPickerOpen = 1;
    game.OnPen();
    // The first two lines come from the Pencil pick above, whose trace was not taken; the switch
    // itself adds only the pane line.
    EXPECT_EQ(window.TakeTrace(), (Trace{"take 6", "repaint", "pane 3 Pen"}));
    EXPECT_EQ(game.m_bPickerOpen, 1);
    window.pickedDigit = 6;
    game.OnNumberPicked();
    EXPECT_EQ(game.m_Grid[kCell], 6);
    EXPECT_EQ(game.m_Marks[kCell], Marks({6}));
}

TEST_F(GameTest, PicksThatCannotBeAppliedAreDropped) {
    struct Case {
        const char* what;
        // The column comes before the row here, while Pick takes the row first.
        int col, row, digit, pickerOpen, pencil;
        Trace wantTrace;
    };
    // Each coordinate needs its own check, because the index alone can look valid: column 9 of row
    // 0 gives 0 * 9 + 9 = 9, the first cell of row 1. Row 9 gives 81, one past the grid. Digit 0
    // must neither become a move nor set mark bit 0.
    const Case cases[] = {
        {"column 9", 9, 0, 5, 1, 0, {"take 5"}},
        {"row 9", 0, 9, 5, 1, 0, {"take 5"}},
        // Taken as signed, column -1 of row 1 would land on cell 8.
        {"negative column", -1, 1, 5, 1, 0, {"take 5"}},
        {"negative row in Pencil mode", 0, -1, 5, 1, 1, {"take 5"}},
        {"digit 0", 0, 0, 0, 1, 0, {"take 0"}},
        {"digit 0 in Pencil mode", 0, 0, 0, 1, 1, {"take 0"}},
        {"picker not open", 0, 0, 5, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartEasy0();
        c.pencil ? game.OnPencil() : game.OnPen();
        window.TakeTrace();
        window.selCol = c.col;
        window.selRow = c.row;
        window.pickedDigit = c.digit;
        game.m_bPickerOpen = c.pickerOpen;
        game.OnNumberPicked();
        // The digit is taken from the window before it is judged, so a dropped pick still traces a
        // take line but no repaint.
        EXPECT_EQ(window.TakeTrace(), c.wantTrace);
        EXPECT_EQ(GridOf(game.m_Grid), kEasy0);
        EXPECT_TRUE(NoMarks(game));
        EXPECT_EQ(game.m_nHistoryLen, 0u);
        EXPECT_EQ(game.m_bPickerOpen, 0);
        EXPECT_EQ(window.pickedDigit, c.pickerOpen ? 0 : c.digit)
            << "the digit is taken only when the picker was open";
    }
}

TEST_F(GameTest, TheLastCorrectDigitLocksTheBoardBeforeWellDoneIsShown) {
    StartEasy0();
    FillEasy0Except(0);
    EXPECT_EQ(std::count(window.trace.begin(), window.trace.end(), "box Well Done!"), 0);
    window.TakeTrace();
    // The -1 matches none of the expected values, so the checks fail if the box never appears.
    struct {
        int solved = -1, playing = -1, pickerOpen = -1;
    } atBox;
    window.onTrace = [&](const std::string& line) {
        if (line == "box Well Done!")
            atBox = {game.m_bSolved, game.m_bPlaying, game.m_bPickerOpen};
    };

    Pick(0, 0, kEasy0Solution[0]);

    EXPECT_EQ(window.TakeTrace(), (Trace{"take 4", "repaint", "box Well Done!"}));
    // The board is already locked while the box is up, but the picker flag is cleared only after
    // the box returns.
    EXPECT_EQ(atBox.solved, 1);
    EXPECT_EQ(atBox.playing, 0);
    EXPECT_EQ(atBox.pickerOpen, 1);
    EXPECT_EQ(game.m_bPickerOpen, 0);
    EXPECT_EQ(game.m_bSolved, 1);
    EXPECT_EQ(game.m_bPlaying, 0);
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRestart, game), (Trace{"enable 0"}));
}

TEST_F(GameTest, AFullGridWithARepeatedDigitIsNotSolved) {
    StartEasy0();
    FillEasy0Except(0);
    window.TakeTrace();
    Pick(0, 0, 5); // the 5 of column 1 is in the same row
    EXPECT_EQ(window.TakeTrace(), (Trace{"take 5", "repaint"}));
    // No cell is empty, so it is the repeated 5 that keeps the board from counting as solved.
    EXPECT_EQ(std::count(std::begin(game.m_Grid), std::end(game.m_Grid), 0), 0);
    EXPECT_EQ(game.m_bSolved, 0);
    EXPECT_EQ(game.m_bPlaying, 1);
}

TEST_F(GameTest, PlayingEasy0ToTheEndShowsWellDoneExactlyOnce) {
    // Started directly because StartEasy0 leaves an empty trace, and the lines of the start are
    // compared here.
    game.StartPuzzle(LEVEL_EASY, 0);
    EXPECT_EQ(window.trace,
              (Trace{"pane 3 Pen", "hide picker", "pane 1 PuzzleID:Easy#0", "repaint"}));
    EXPECT_EQ(GridOf(game.m_Givens), kEasy0);
    // No cell has the index -1, so no cell is left out.
    FillEasy0Except(-1);
    EXPECT_EQ(std::count(window.trace.begin(), window.trace.end(), "box Well Done!"), 1);
    EXPECT_EQ(window.trace.back(), "box Well Done!");
    EXPECT_EQ(GridOf(game.m_Grid), kEasy0Solution);
    EXPECT_EQ(game.m_bSolved, 1);
}

// The item of the mode in force is disabled and checked, the other enabled and unchecked, even
// before a puzzle is loaded. Restart is enabled only with a puzzle in play, so it is also off once
// the board is solved.
TEST_F(GameTest, ModeAndRestartItemsFollowTheState) {
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRestart, game), (Trace{"enable 0"})) << "no puzzle yet";
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePen, game), (Trace{"enable 0", "check 1"}));
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePencil, game), (Trace{"enable 1", "check 0"}));
    StartEasy0();
    EXPECT_EQ(Calls(&SudokuGame::OnUpdateRestart, game), (Trace{"enable 1"}));
    game.OnPencil();
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePen, game), (Trace{"enable 1", "check 0"}));
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePencil, game), (Trace{"enable 0", "check 1"}));
    game.OnPen();
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePen, game), (Trace{"enable 0", "check 1"}));
    EXPECT_EQ(Calls(&SudokuGame::OnUpdatePencil, game), (Trace{"enable 1", "check 0"}));
}

} // namespace
