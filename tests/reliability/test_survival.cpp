// The game never crashes and never loses the player's grid: not when the
// frame is shrunk to nothing and grown again, not when the picker is
// clicked before it has ever been painted, and not when no font can be made.
#include "res/resource.h"
#include "tests/ui/board_game.h"
#include "toolkit/gdi_object.h"

#include <QEvent>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Counts the paintings of a widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paintings = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paintings += event->type() == QEvent::Paint;
        return false;
    }
};

struct Survival : BoardGame {
    // The empty cells of the puzzle being played.
    std::vector<int> EmptyCells() const {
        std::vector<int> cells;
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (View()->m_Givens[cell] == 0)
                cells.push_back(cell);
        }
        return cells;
    }
    void Pick(int cell, int digit) const { BoardGame::Pick(cell / 9, cell % 9, digit); }
    void Resize(QSize size) const {
        frame->GetWidget()->resize(size);
        QCoreApplication::processEvents();
        View()->UpdateWindow();
        QCoreApplication::processEvents();
    }
    CRect Client() const {
        CRect client;
        View()->GetClientRect(&client);
        return client;
    }
};

TEST_F(Survival, AFrameShrunkToNothingKeepsTheGridAndMarksAndFitsTheBoardWhenGrownAgain) {
    Start({LEVEL_EASY, 0});
    const std::vector<int> empty = EmptyCells();
    ASSERT_GE(empty.size(), 3u);
    Pick(empty[0], 5);
    Pick(empty[1], 7);
    Command(ID_GAME_PENCIL);
    Pick(empty[2], 1);
    Pick(empty[2], 9);
    Command(ID_GAME_PEN);
    QCoreApplication::processEvents();
    const QImage board = Paint();
    const std::vector<std::int8_t> grid(std::begin(View()->m_Grid), std::end(View()->m_Grid));
    const std::vector<std::uint16_t> marks(std::begin(View()->m_Marks), std::end(View()->m_Marks));

    for (const QSize nothing : {QSize(0, 0), QSize(1, 1)}) {
        Resize(nothing);
        EXPECT_LT(Client().Width(), 392) << nothing.width();
        Resize(QSize(700, 800));
        EXPECT_TRUE(std::equal(grid.begin(), grid.end(), View()->m_Grid)) << nothing.width();
        EXPECT_TRUE(std::equal(marks.begin(), marks.end(), View()->m_Marks)) << nothing.width();
        EXPECT_EQ(Client().Width(), 392) << nothing.width();
        EXPECT_EQ(Client().Height(), 392) << nothing.width();
        EXPECT_EQ(Paint(), board) << nothing.width();
    }
}

TEST_F(Survival, WhenNoFontCanBeMadeTheBoardPaintsWhatItCanAndKeepsTheGrid) {
    Start({LEVEL_EASY, 0});
    const int empty = EmptyCells().front();
    Pick(empty, 4);
    const QImage before = Paint();
    const std::vector<std::int8_t> grid(std::begin(View()->m_Grid), std::end(View()->m_Grid));

    // Hold every drawing object the process may have, as a leaking program would.
    std::vector<CBrush> held(kDrawingObjectLimit);
    int taken = 0;
    for (CBrush& brush : held)
        taken += brush.Attach(CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_EQ(CreateFontA(26, 20, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"), nullptr);

    const QImage starved = Paint(); // no digit, no board fill: but no crash
    EXPECT_FALSE(ColoursIn(starved, CellInside(empty / 9, empty % 9)).count(kDigitRgb[4]));
    Pick(empty, 4); // clears the cell again, and the repaint survives too
    EXPECT_EQ(View()->m_Grid[empty], 0);
    Pick(empty, 4);
    EXPECT_TRUE(std::equal(grid.begin(), grid.end(), View()->m_Grid));

    held.clear();
    EXPECT_GT(taken, 0);
    EXPECT_EQ(Paint(), before);
}

TEST_F(Survival, APickerClickedBeforeItsFirstPaintingPicksTheDigitUnderTheMouse) {
    const PaintCounter pickerPaintings(Picker()->GetWidget());
    const std::vector<int> empty = EmptyCells();
    ASSERT_FALSE(empty.empty());
    const int cell = empty.front();
    ClickCell(cell / 9, cell % 9);
    ASSERT_TRUE(Picker()->IsWindowVisible());
    ClickPickerDigit(6);
    EXPECT_EQ(pickerPaintings.paintings, 0);
    EXPECT_EQ(View()->m_Grid[cell], 6);
    EXPECT_FALSE(Picker()->IsWindowVisible());
}

} // namespace
