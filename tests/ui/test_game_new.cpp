// The New command of the running game: the dialog opens on the level being
// played with a random ID, OK starts the chosen puzzle, and every way of
// cancelling leaves the game as it was.
#include "res/resource.h"
#include "tests/ui/board_game.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The tests pass New a function that works the open dialog, and check the view once the dialog has
// ended and New has returned. Levels appear in two forms: the LEVEL_ constants the view stores,
// and the index 0 to 2 into this array that CheckedLevel returns. The dialog is a member of the
// view, so one object serves each opening within a test.
constexpr int kLevelButtons[] = {IDC_LEVEL_EASY, IDC_LEVEL_NORMAL, IDC_LEVEL_HARD};

struct GameNew : BoardGame {
    CNewPuzzleDlg& Dialog() const { return View()->m_dlgNewPuzzle; }

    // Chooses New from the menu; the steps run while its dialog is open and must end it.
    void New(const std::function<void(QWidget*)>& steps) const {
        // Set inside the callback and checked after trigger, so a dialog that never ran its steps
        // fails the test instead of passing unnoticed.
        bool ran = false;
        // Has to be queued before trigger, which returns only when the dialog has ended; the call
        // then runs in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* widget = Dialog().GetWidget();
            ASSERT_NE(widget, nullptr);
            (void)QTest::qWaitForWindowActive(widget);
            ran = true;
            steps(widget);
        });
        MenuItem(frame, ID_GAME_NEW)->trigger();
        EXPECT_TRUE(ran);
    }
    // Gives the position in kLevelButtons of the first checked button, or -1 when none is checked.
    int CheckedLevel() const {
        for (int index = 0; index < 3; ++index)
            if (Control<QRadioButton>(Dialog(), kLevelButtons[index])->isChecked())
                return index;
        return -1;
    }
    QLineEdit* Field() const { return Control<QLineEdit>(Dialog(), IDC_PUZZLE_ID); }
};

TEST_F(GameNew, OpensOnTheLevelBeingPlayedWithARandomId) {
    const struct {
        int level;
        // The last three rows pass the bare numbers 0, 7 and -1, for which the first button is
        // expected to be checked.
        int checked;
    } cases[] = {{LEVEL_EASY, 0}, {LEVEL_NORMAL, 1}, {LEVEL_HARD, 2}, {0, 0}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        View()->StartPuzzle(c.level, 3);
        New([&](QWidget* dialog) {
            EXPECT_EQ(CheckedLevel(), c.checked) << c.level;
            bool isNumber = false;
            const int id = Field()->text().toInt(&isNumber);
            EXPECT_TRUE(isNumber && id >= 0 && id < 1000) << Field()->text().toStdString();
            // The number is turned back into text: "007" would parse as 7 and then differ from
            // "7".
            EXPECT_EQ(Field()->text(), QString::number(id)); // no leading zeros
            PressKey(dialog, Qt::Key_Escape);
        });
        // The view keeps even a level such as 7 as it was given; only the dialog falls back to the
        // first button.
        EXPECT_EQ(View()->m_nLevel, c.level);
        EXPECT_EQ(View()->m_nPuzzleId, 3);
    }
}

TEST_F(GameNew, OkStartsTheChosenLevelAndId) {
    New([&](QWidget*) {
        Control<QRadioButton>(Dialog(), IDC_LEVEL_HARD)->click();
        Field()->setText("5");
        Control<QPushButton>(Dialog(), IDOK)->click();
    });
    EXPECT_EQ(View()->m_nLevel, LEVEL_HARD);
    EXPECT_EQ(View()->m_nPuzzleId, 5);
    EXPECT_EQ(Pane(1), "PuzzleID:Hard#5");
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(View()->m_Grid[i], static_cast<std::int8_t>(GetPuzzleRecord(LEVEL_HARD, 5)[i]));
}

TEST_F(GameNew, EnterAtOnceStartsThePresetPuzzle) {
    View()->StartPuzzle(LEVEL_NORMAL, 3);
    // Declared outside the steps because the field has to be read before Enter closes the dialog,
    // and compared afterwards.
    QString presetId;
    New([&](QWidget* dialog) {
        presetId = Field()->text();
        PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(View()->m_nLevel, LEVEL_NORMAL);
    EXPECT_EQ(QString::number(View()->m_nPuzzleId), presetId);
    EXPECT_EQ(View()->m_bPlaying, 1);
}

TEST_F(GameNew, CancellingLeavesTheGameAsItWas) {
    Start({LEVEL_EASY, 0});
    const int empty = FirstEmpty();
    Pick(empty / 9, empty % 9, 5);
    Command(ID_GAME_PENCIL);
    // The second entry of the list, so the pencil mark goes into another cell than the 5.
    const int marked = Cells(false).at(1);
    Pick(marked / 9, marked % 9, 3);
    ClickCell(empty / 9, empty % 9); // the picker is open when New is chosen
    ASSERT_TRUE(Picker()->IsWindowVisible());

    const std::function<void(QWidget*)> cancels[] = {
        [](QWidget* dialog) { PressKey(dialog, Qt::Key_Escape); },
        [&](QWidget*) { Control<QPushButton>(Dialog(), IDCANCEL)->click(); },
        [](QWidget* dialog) { dialog->close(); },
    };
    // The three ways run one after another on the same game, with no restart between them, so a
    // change made by one also shows in the next round.
    for (const auto& cancel : cancels) {
        New(cancel);
        EXPECT_EQ(View()->m_nLevel, LEVEL_EASY);
        EXPECT_EQ(View()->m_nPuzzleId, 0);
        EXPECT_EQ(View()->m_Grid[empty], 5);
        EXPECT_EQ(View()->m_Marks[marked], 1 << 3);
        // The digit accounts for this one entry; the pencil mark has added none.
        EXPECT_EQ(View()->m_nHistoryLen, 1u);
        EXPECT_EQ(View()->m_bPencilMode, 1);
        EXPECT_EQ(View()->m_bPickerOpen, 1);
        EXPECT_TRUE(Picker()->IsWindowVisible());
        EXPECT_EQ(Pane(1), "PuzzleID:Easy#0");
    }
}

TEST_F(GameNew, WorksWhileTheSolvedBoardIsLocked) {
    Start({LEVEL_EASY, 0});
    const Solution solution = Solve(View()->m_Givens);
    {
        // The answerer lives only in this block, so it is gone before the New dialog opens.
        MessageBoxAnswerer answerer;
        for (int cell : Cells(false))
            Pick(cell / 9, cell % 9, solution[static_cast<std::size_t>(cell)]);
        ASSERT_EQ(answerer.seen.size(), 1u);
    }
    ASSERT_EQ(View()->m_bSolved, 1);
    New([&](QWidget*) {
        Field()->setText("12");
        Control<QPushButton>(Dialog(), IDOK)->click();
    });
    EXPECT_EQ(View()->m_bSolved, 0);
    EXPECT_EQ(View()->m_bPlaying, 1);
    EXPECT_EQ(View()->m_nPuzzleId, 12);
    // Looked up again because the new puzzle has its own empty cells; the picker opening on a
    // click shows that the lock is lifted.
    const int empty = FirstEmpty();
    ClickCell(empty / 9, empty % 9);
    EXPECT_TRUE(Picker()->IsWindowVisible());
}

} // namespace
