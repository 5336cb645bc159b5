// The board view as the frame creates it: a dynamically creatable view that
// makes the hidden picker as its child and starts a first puzzle of random
// level and ID, labelled in pane 1, in Pen mode.
#include "tests/ui/board_game.h"

#include <algorithm>
#include <iterator>

namespace {

using BoardCreation = BoardGame;

TEST_F(BoardCreation, IsDynamicallyCreatableUnderItsName) {
    EXPECT_STREQ(View()->GetRuntimeClass()->m_lpszClassName, "CSudokuView");
    CObject* made = RUNTIME_CLASS(CSudokuView)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CView)));
    delete made;
}

TEST_F(BoardCreation, MakesTheHiddenPickerAsItsChild) {
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(View()->GetDlgItem(AFX_IDW_PANE_LAST), Picker());
    EXPECT_TRUE(Picker()->IsKindOf(RUNTIME_CLASS(CNumberView)));
    EXPECT_FALSE(Picker()->IsWindowVisible());
    EXPECT_EQ(Picker()->GetWidget()->size(), QSize(60, 60));
    EXPECT_EQ(View()->m_bPickerOpen, 0);
}

TEST_F(BoardCreation, StartsAPuzzleOfTheLibraryInPenMode) {
    const CSudokuView* view = View();
    EXPECT_GE(view->m_nLevel, LEVEL_EASY);
    EXPECT_LE(view->m_nLevel, LEVEL_HARD);
    EXPECT_GE(view->m_nPuzzleId, 0);
    EXPECT_LT(view->m_nPuzzleId, kPuzzleCount);
    const std::uint8_t* record = GetPuzzleRecord(view->m_nLevel, view->m_nPuzzleId);
    EXPECT_TRUE(std::equal(std::begin(view->m_Givens), std::end(view->m_Givens), record));
    EXPECT_TRUE(std::equal(std::begin(view->m_Grid), std::end(view->m_Grid), record));
    EXPECT_EQ(Pane(1), FormatPuzzleLabel(view->m_nLevel, view->m_nPuzzleId));
    EXPECT_EQ(Pane(3), "Pen");
    EXPECT_EQ(view->m_bPlaying, 1);
    EXPECT_EQ(view->m_bSolved, 0);
}

} // namespace
