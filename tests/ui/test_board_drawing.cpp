// The board as the view paints it: outline, grid lines and fill, each digit
// in its colour, givens italic, pencil marks in their sub-boxes, and the
// frame fitted so that the client area is exactly the board.
#include "tests/ui/board_game.h"

#include <set>
#include <utility>

namespace {

constexpr int kBoard = 392;
constexpr QRgb kWhiteRgb = qRgb(255, 255, 255);

// The black columns (and rows) of the board: the outline, the three-pixel
// box edges and the one-pixel cell edges.
const std::set<int> kLines = {0,   1,   2,   3,   45,  88,  130, 131, 132, 174,
                              217, 259, 260, 261, 303, 346, 388, 389, 390, 391};

// The sub-box of mark d in the cell: a 3 x 3 arrangement inside the grid
// lines, of 13 or 14 pixels a side.
QRect MarkBox(int row, int col, int d) {
    const int left = kPitch * col + 3 + (col % 3 == 0);
    const int top = kPitch * row + 3 + (row % 3 == 0);
    const int w = (kPitch * col + 45 - left) / 3;
    const int h = (kPitch * row + 45 - top) / 3;
    return QRect(left + w * ((d - 1) % 3), top + h * ((d - 1) / 3), w, h);
}

// The pixels of the colour inside the rectangle, relative to its corner.
std::set<std::pair<int, int>> Mask(const QImage& image, const QRect& rect, QRgb colour) {
    std::set<std::pair<int, int>> mask;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) == colour)
                mask.insert({x - rect.left(), y - rect.top()});
    return mask;
}

std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& mask, int dx) {
    std::set<std::pair<int, int>> shifted;
    for (auto [x, y] : mask)
        shifted.insert({x + dx, y});
    return shifted;
}

struct BoardDrawing : BoardGame {
    void SetUp() override {
        BoardGame::SetUp();
        Start({LEVEL_EASY, 0});
    }
    void ResizeFrameBy(int dx, int dy) const {
        QWidget* widget = frame->GetWidget();
        const QSize size = widget->size() + QSize(dx, dy);
        widget->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->size() == size; }));
    }
    CRect Client() const {
        CRect client;
        View()->GetClientRect(&client);
        return client;
    }
};

TEST_F(BoardDrawing, GridLinesAreBlackOnTheBoardColourAcrossAndDown) {
    const QImage image = Paint();
    ASSERT_EQ(image.size(), QSize(kBoard, kBoard));
    // Rows and columns that cross every cell clear of its digit, and every
    // grid line itself.
    std::set<int> probes = kLines;
    for (int k = 0; k < 9; ++k) {
        probes.insert(kPitch * k + 5);
        probes.insert(kPitch * k + 42);
    }
    for (int p : probes) {
        for (int t = 0; t < kBoard; ++t) {
            const QRgb expected = kLines.count(p) || kLines.count(t) ? kBlackRgb : kBoardRgb;
            ASSERT_EQ(image.pixel(t, p), expected) << "across at y " << p << ", x " << t;
            ASSERT_EQ(image.pixel(p, t), expected) << "down at x " << p << ", y " << t;
        }
    }
}

TEST_F(BoardDrawing, EveryDigitTakesItsColourAsGivenAndAsEntry) {
    // One entry of each digit in the first nine empty cells.
    const std::vector<int> empty = Cells(false);
    for (int d = 1; d <= 9; ++d)
        View()->m_Grid[empty[static_cast<std::size_t>(d - 1)]] = static_cast<std::int8_t>(d);
    const QImage image = Paint();
    std::set<int> givenDigits, enteredDigits;
    for (int i = 0; i < kCellCount; ++i) {
        const int d = View()->m_Grid[i];
        const std::set<QRgb> colours = ColoursIn(image, CellInside(i / 9, i % 9));
        if (d == 0) {
            EXPECT_EQ(colours, std::set<QRgb>{kBoardRgb}) << "empty cell " << i;
            continue;
        }
        EXPECT_EQ(colours, (std::set<QRgb>{kBoardRgb, kDigitRgb[d]})) << "cell " << i;
        (View()->m_Givens[i] ? givenDigits : enteredDigits).insert(d);
    }
    EXPECT_EQ(enteredDigits.size(), 9u);
    EXPECT_FALSE(givenDigits.empty());
}

TEST_F(BoardDrawing, GivensAreItalicAndEntriesUpright) {
    const int given = FirstGiven();
    const int digit = View()->m_Givens[given];
    const int entry = FirstEmpty();
    View()->m_Grid[entry] = static_cast<std::int8_t>(digit);
    const QImage image = Paint();
    const auto givenMask = Mask(image, CellInside(given / 9, given % 9), kDigitRgb[digit]);
    const auto entryMask = Mask(image, CellInside(entry / 9, entry % 9), kDigitRgb[digit]);
    ASSERT_FALSE(givenMask.empty());
    // Not the same glyph, wherever it stands: a slanted face, not a shift.
    for (int dx = -3; dx <= 3; ++dx)
        EXPECT_NE(Shifted(givenMask, dx), entryMask) << "shift " << dx;
}

TEST_F(BoardDrawing, MarksStandInTheirSubBoxesAndADigitHidesThem) {
    const int cell = FirstEmpty();
    const int row = cell / 9, col = cell % 9;
    View()->m_Marks[cell] = (1 << 1) | (1 << 5) | (1 << 9);
    QImage image = Paint();
    for (int d : {1, 5, 9})
        EXPECT_TRUE(ColoursIn(image, MarkBox(row, col, d)).count(kDigitRgb[d])) << "mark " << d;
    EXPECT_EQ(ColoursIn(image, CellInside(row, col)),
              (std::set<QRgb>{kBoardRgb, kDigitRgb[1], kDigitRgb[5], kDigitRgb[9]}));

    View()->m_Grid[cell] = 4;
    image = Paint();
    EXPECT_EQ(ColoursIn(image, CellInside(row, col)), (std::set<QRgb>{kBoardRgb, kDigitRgb[4]}));
}

TEST_F(BoardDrawing, PaintingFitsAnEnlargedFrameBackToTheBoard) {
    EXPECT_EQ(Client(), CRect(0, 0, kBoard, kBoard));
    ResizeFrameBy(60, 40);
    ASSERT_EQ(Client(), CRect(0, 0, kBoard + 60, kBoard + 40));
    View()->UpdateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Client() == CRect(0, 0, kBoard, kBoard); }));
}

// Smaller than the board in either direction: no fill, no lines and no
// fitting, while the cells are drawn all the same at their places, and
// marks stand on patches of board colour.
TEST_F(BoardDrawing, ClientSmallerThanTheBoardGetsCellsButNoBoardAndNoFit) {
    const int cell = FirstEmpty();
    const int row = cell / 9, col = cell % 9;
    View()->m_Marks[cell] = (1 << 1) | (1 << 5) | (1 << 9);
    for (QSize shrink : {QSize(-100, 0), QSize(0, -100)}) {
        ResizeFrameBy(shrink.width(), shrink.height());
        const CRect small = Client();
        const QImage image = Paint();
        EXPECT_EQ(Client(), small) << "fitted although smaller";
        // No outline and no grid line; the first given's glyph is there.
        EXPECT_EQ(image.pixel(0, 5), kWhiteRgb);
        EXPECT_EQ(image.pixel(45, 5), kWhiteRgb);
        const int given = FirstGiven();
        EXPECT_TRUE(ColoursIn(image, CellInside(given / 9, given % 9))
                        .count(kDigitRgb[View()->m_Givens[given]]));
        // The marks' sub-boxes on the diagonal of the mark box are board
        // colour around their digit; the other sub-boxes stay white.
        for (int d = 1; d <= 9; ++d) {
            const QRect box = MarkBox(row, col, d);
            const std::set<QRgb> colours = ColoursIn(image, box);
            if (d == 1 || d == 5 || d == 9) {
                EXPECT_EQ(colours, (std::set<QRgb>{kBoardRgb, kDigitRgb[d]})) << "mark " << d;
                EXPECT_EQ(image.pixel(box.topLeft()), kBoardRgb) << "mark " << d;
                EXPECT_EQ(image.pixel(box.bottomRight()), kBoardRgb) << "mark " << d;
            } else {
                EXPECT_TRUE(colours.count(kWhiteRgb)) << "sub-box " << d;
            }
        }
        ResizeFrameBy(-shrink.width(), -shrink.height());
    }
}

} // namespace
