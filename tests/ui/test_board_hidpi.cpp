// The board and the picker on a screen of two device pixels per pixel, as
// the window's backing store holds them after a painting: every line and
// fill covers exactly the device pixels of its pixels, digits keep their
// colours and cells, and the windows keep their sizes in pixels.
#include "tests/ui/board_game.h"

#include <QBackingStore>
#include <set>
#include <vector>

namespace {

// Set before main, so before the test program makes its application object.
const bool kScreenScaled = qputenv("QT_SCALE_FACTOR", "2");

constexpr int kRatio = 2;
constexpr int kBoard = 392;
constexpr int kPickerSize = 60;
constexpr int kPickerClient = 56;
constexpr QRgb kPickerRgb = qRgb(192, 128, 128);

// A black line in device pixels, first to last.
struct Span {
    int first, last;
};

// The board's outline, its three-pixel box edges and one-pixel cell edges
// (0, 1-3, 45, 88, 130-132, ... 388-390, 391), two device pixels for each.
const std::vector<Span> kBoardLines = {{0, 1},     {2, 7},     {90, 91},   {176, 177},
                                       {260, 265}, {348, 349}, {434, 435}, {518, 523},
                                       {606, 607}, {692, 693}, {776, 781}, {782, 783}};

// The picker's outline and lines between its digits (0, 18, 36, 54, 55).
const std::vector<Span> kPickerLines = {{0, 1}, {36, 37}, {72, 73}, {108, 109}, {110, 111}};

bool OnLine(const std::vector<Span>& lines, int device) {
    for (Span line : lines)
        if (device >= line.first && device <= line.last)
            return true;
    return false;
}

QRect ToDevice(const QRect& rect) {
    return QRect(rect.topLeft() * kRatio, rect.size() * kRatio);
}

// Device rows (and columns) to look along: every pixel of every line, and
// both device pixels of each of the pixels given.
std::vector<int> Probes(const std::vector<Span>& lines, const std::vector<int>& pixels) {
    std::vector<int> probes;
    for (Span line : lines)
        for (int p = line.first; p <= line.last; ++p)
            probes.push_back(p);
    for (int pixel : pixels) {
        probes.push_back(kRatio * pixel);
        probes.push_back(kRatio * pixel + 1);
    }
    return probes;
}

// Along each probe, across and down: black on the lines, the fill elsewhere.
void ExpectLinesOnFill(const QImage& image, const std::vector<Span>& lines,
                       const std::vector<int>& probes, QRgb fill) {
    ASSERT_EQ(image.width(), image.height());
    for (int p : probes) {
        for (int t = 0; t < image.width(); ++t) {
            const QRgb expected = OnLine(lines, p) || OnLine(lines, t) ? kBlackRgb : fill;
            ASSERT_EQ(image.pixel(t, p), expected) << "across at device y " << p << ", x " << t;
            ASSERT_EQ(image.pixel(p, t), expected) << "down at device x " << p << ", y " << t;
        }
    }
}

struct BoardHiDpi : BoardGame {
    void SetUp() override {
        ASSERT_TRUE(kScreenScaled);
        BoardGame::SetUp();
        ASSERT_EQ(View()->GetWidget()->devicePixelRatioF(), kRatio);
        Start({LEVEL_EASY, 0});
    }

    // The whole window, its edge included, in device pixels, as a painting
    // has just left it in the top-level window's backing store.
    static QImage PaintedWindow(CWnd* wnd) {
        QWidget* widget = wnd->GetWidget();
        widget->repaint();
        QWidget* window = widget->window();
        QPaintDevice* device = window->backingStore()->paintDevice();
        EXPECT_EQ(device->devType(), QInternal::Image);
        const QImage& store = *static_cast<QImage*>(device);
        EXPECT_EQ(store.size(), window->size() * kRatio);
        return store.copy(ToDevice(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())));
    }
    // The window's client area in device pixels.
    static QImage Painted(CWnd* wnd) {
        return PaintedWindow(wnd).copy(ToDevice(QRect(wnd->ClientOrigin(), ClientSize(wnd))));
    }
    static QSize ClientSize(const CWnd* wnd) {
        CRect client;
        wnd->GetClientRect(&client);
        return QSize(client.Width(), client.Height());
    }
};

} // namespace

TEST_F(BoardHiDpi, BoardKeepsItsSizeInPixels) {
    EXPECT_EQ(ClientSize(View()), QSize(kBoard, kBoard));
    EXPECT_EQ(Painted(View()).size(), QSize(kBoard, kBoard) * kRatio);
    // A second painting fits the frame to the same board.
    EXPECT_EQ(ClientSize(View()), QSize(kBoard, kBoard));
}

TEST_F(BoardHiDpi, GridLinesCoverTheirDevicePixelsOnTheBoardColour) {
    // Rows and columns that cross every cell clear of its digit.
    std::vector<int> clear;
    for (int k = 0; k < 9; ++k) {
        clear.push_back(kPitch * k + 5);
        clear.push_back(kPitch * k + 42);
    }
    ExpectLinesOnFill(Painted(View()), kBoardLines, Probes(kBoardLines, clear), kBoardRgb);
}

TEST_F(BoardHiDpi, DigitsAndMarksStayInTheirCellsInTheirColours) {
    const std::vector<int> empty = Cells(false);
    const int entry = empty[0], marked = empty[1];
    View()->m_Grid[entry] = 4;
    View()->m_Marks[marked] = (1 << 1) | (1 << 5) | (1 << 9);
    const QImage image = Painted(View());
    for (int i = 0; i < kCellCount; ++i) {
        std::set<QRgb> expected = {kBoardRgb};
        if (int d = View()->m_Grid[i]; d != 0)
            expected.insert(kDigitRgb[d]);
        if (i == marked)
            expected.insert({kDigitRgb[1], kDigitRgb[5], kDigitRgb[9]});
        EXPECT_EQ(ColoursIn(image, ToDevice(CellInside(i / 9, i % 9))), expected) << "cell " << i;
    }
}

TEST_F(BoardHiDpi, PickerKeepsItsSizeAndItsLinesCoverTheirDevicePixels) {
    const int cell = FirstEmpty();
    const int row = cell / 9, col = cell % 9;
    ClickCell(row, col);
    ASSERT_TRUE(Picker()->IsWindowVisible());
    EXPECT_EQ(Picker()->GetWidget()->size(), QSize(kPickerSize, kPickerSize));
    EXPECT_EQ(ClientSize(Picker()), QSize(kPickerClient, kPickerClient));
    EXPECT_EQ(PickerPosition(),
              QPoint(col <= 6 ? kPitch * col + kPitch : kPitch * col - kPickerSize,
                     row <= 7 ? kPitch * row : 327));

    const QImage image = Painted(Picker());
    ASSERT_EQ(image.size(), QSize(kPickerClient, kPickerClient) * kRatio);
    // Rows and columns between the lines and the digits' patches.
    ExpectLinesOnFill(image, kPickerLines, Probes(kPickerLines, {1, 17, 19, 35, 37, 53}),
                      kPickerRgb);
    // The digits are black, on the picker colour.
    for (int d = 1; d <= 9; ++d) {
        const QRect inside(18 * ((d - 1) % 3) + 2, 18 * ((d - 1) / 3) + 2, 15, 15);
        EXPECT_EQ(ColoursIn(image, ToDevice(inside)), (std::set<QRgb>{kPickerRgb, kBlackRgb}))
            << "digit " << d;
    }
}

// The sunken edge of the board and of the picker: two lines on each side,
// dark above and left, light below and right, each two device pixels wide.
TEST_F(BoardHiDpi, ClientEdgeLinesCoverTheirDevicePixels) {
    const std::vector<QRgb> topLeft = {qRgb(160, 160, 160), qRgb(160, 160, 160),
                                       qRgb(105, 105, 105), qRgb(105, 105, 105)};
    const std::vector<QRgb> bottomRight = {qRgb(227, 227, 227), qRgb(227, 227, 227),
                                           qRgb(255, 255, 255), qRgb(255, 255, 255)};
    const int cell = FirstEmpty();
    ClickCell(cell / 9, cell % 9);
    for (CWnd* wnd : std::vector<CWnd*>{View(), Picker()}) {
        const QImage image = PaintedWindow(wnd);
        const int w = image.width(), h = image.height();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(image.pixel(i, h / 2), topLeft[i]) << "left, device x " << i;
            EXPECT_EQ(image.pixel(w / 2, i), topLeft[i]) << "top, device y " << i;
            EXPECT_EQ(image.pixel(w - 4 + i, h / 2), bottomRight[i])
                << "right, device x " << w - 4 + i;
            EXPECT_EQ(image.pixel(w / 2, h - 4 + i), bottomRight[i])
                << "bottom, device y " << h - 4 + i;
        }
    }
}
