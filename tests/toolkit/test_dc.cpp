// The device context draws pixel exact: lines without their end point,
// rectangles with the pen on their edge pixels, text on opaque character
// cells, and the same geometry doubled at a device pixel ratio of 2.
#include "toolkit/constants.h"
#include "toolkit/dc.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

constexpr QRgb kCanvas = qRgb(100, 100, 100); // what nothing painted shows
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Runs the drawing on a fresh canvas of the logical size and device pixel
// ratio, and returns the device pixels once the context is gone.
QImage Draw(const std::function<void(CDC&)>& draw, int ratio = 1, QSize size = QSize(64, 48)) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kCanvas);
    QPainter painter(&image);
    {
        CDC dc(&painter);
        draw(dc);
    }
    painter.end();
    return image;
}

HFONT MakeFont(int height, int width = 0) {
    return CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
}

// The set of colours inside a rectangle of device pixels.
std::set<QRgb> ColoursIn(const QImage& image, const QRect& rect) {
    std::set<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

struct LineCase {
    CPoint from;
    CPoint to;
    QRect painted; // logical pixels
};

TEST(DeviceContext, LinesLeaveOutTheirEndPoint) {
    const LineCase cases[] = {
        {{2, 5}, {6, 5}, QRect(2, 5, 4, 1)}, // rightwards: 2 to 5
        {{6, 5}, {2, 5}, QRect(3, 5, 4, 1)}, // leftwards: 6 down to 3
        {{4, 1}, {4, 7}, QRect(4, 1, 1, 6)}, // downwards
        {{4, 7}, {4, 1}, QRect(4, 2, 1, 6)}, // upwards
        {{9, 9}, {9, 9}, QRect()},           // no length, nothing
    };
    for (int ratio : {1, 2}) {
        for (const LineCase& c : cases) {
            const QImage image = Draw(
                [&](CDC& dc) {
                    dc.MoveTo(c.from.x, c.from.y);
                    dc.LineTo(c.to.x, c.to.y);
                },
                ratio);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const bool inside = c.painted.contains(x / ratio, y / ratio);
                    ASSERT_EQ(image.pixel(x, y), inside ? kBlack : kCanvas)
                        << "ratio " << ratio << " line from " << c.from.x << "," << c.from.y
                        << " at device pixel " << x << "," << y;
                }
        }
    }
}

TEST(DeviceContext, MoveToReturnsThePreviousPositionAndLineToMovesIt) {
    Draw([](CDC& dc) {
        dc.MoveTo(3, 4);
        dc.LineTo(8, 4);
        const CPoint previous = dc.MoveTo(0, 0);
        EXPECT_EQ(previous, CPoint(8, 4));
    });
}

TEST(DeviceContext, RectangleHasThePenOnItsEdgeAndTheBrushInside) {
    for (int ratio : {1, 2}) {
        CBrush red;
        red.Attach(CreateSolidBrush(RGB(255, 0, 0)));
        const QImage image = Draw(
            [&](CDC& dc) {
                dc.SelectObject(&red);
                dc.Rectangle(1, 2, 7, 6); // outline at x 1 and 6, y 2 and 5
            },
            ratio);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QPoint p(x / ratio, y / ratio);
                QRgb expected = kCanvas;
                if (QRect(2, 3, 4, 2).contains(p))
                    expected = qRgb(255, 0, 0);
                else if (QRect(1, 2, 6, 4).contains(p))
                    expected = kBlack;
                ASSERT_EQ(image.pixel(x, y), expected)
                    << "ratio " << ratio << " device pixel " << x << "," << y;
            }
    }
}

// Fills are gathered and drawn together, but in their place among the
// other drawing: a rectangle after a text covers it, a line after both
// crosses them.
TEST(DeviceContext, DrawingKeepsItsOrder) {
    CBrush red, blue;
    red.Attach(CreateSolidBrush(RGB(255, 0, 0)));
    blue.Attach(CreateSolidBrush(RGB(0, 0, 255)));
    CFont font;
    font.Attach(MakeFont(20));
    const QImage image = Draw([&](CDC& dc) {
        dc.SelectObject(&red);
        dc.Rectangle(0, 0, 30, 30);
        dc.SelectObject(&font);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.TextOut(4, 4, "8", 1); // its cell's corner at (4, 4) stays green
        dc.SelectObject(&blue);
        dc.Rectangle(6, 6, 40, 40);
        dc.MoveTo(2, 20);
        dc.LineTo(60, 20);
    });
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(ColoursIn(image, QRect(7, 7, 20, 10)), std::set<QRgb>{qRgb(0, 0, 255)});
    EXPECT_EQ(ColoursIn(image, QRect(2, 20, 58, 1)), std::set<QRgb>{kBlack});
}

TEST(DeviceContext, DefaultBrushIsWhite) {
    const QImage image = Draw([](CDC& dc) { dc.Rectangle(0, 0, 5, 5); });
    EXPECT_EQ(image.pixel(2, 2), kWhite);
    EXPECT_EQ(image.pixel(0, 2), kBlack);
}

TEST(DeviceContext, SelectionReturnsThePreviousObject) {
    Draw([](CDC& dc) {
        CBrush first, second, empty;
        first.Attach(CreateSolidBrush(RGB(1, 2, 3)));
        second.Attach(CreateSolidBrush(RGB(4, 5, 6)));
        CBrush* stock = dc.SelectObject(&first);
        ASSERT_NE(stock, nullptr);
        EXPECT_NE(stock, &first);
        EXPECT_EQ(dc.SelectObject(&second), &first);
        EXPECT_EQ(dc.SelectObject(&empty), nullptr); // no handle: nothing changes
        EXPECT_EQ(dc.SelectObject(stock), &second);

        CFont font, emptyFont;
        font.Attach(MakeFont(12));
        CFont* stockFont = dc.SelectObject(&font);
        ASSERT_NE(stockFont, nullptr);
        EXPECT_EQ(dc.SelectObject(&emptyFont), nullptr);
        EXPECT_EQ(dc.SelectObject(stockFont), &font);
    });
}

TEST(DeviceContext, ColourSettersReturnThePreviousColour) {
    Draw([](CDC& dc) {
        EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
        EXPECT_EQ(dc.SetBkColor(RGB(4, 5, 6)), RGB(1, 2, 3));
        EXPECT_EQ(dc.SetTextColor(RGB(7, 8, 9)), RGB(0, 0, 0));
        EXPECT_EQ(dc.SetTextColor(RGB(0, 0, 0)), RGB(7, 8, 9));
    });
}

TEST(DeviceContext, TextFillsItsCharacterCellWithTheBackground) {
    CFont font;
    font.Attach(MakeFont(20));
    const int advance = QFontMetrics(static_cast<HFONT>(font)->Font()).horizontalAdvance('8');
    const QImage image = Draw([&](CDC& dc) {
        dc.SelectObject(&font);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.SetTextColor(RGB(255, 0, 0));
        dc.TextOut(10, 10, "8", 1);
    });
    ASSERT_GT(advance, 0);
    const QRect cell(10, 10, advance, 20);
    // The cell holds background and glyph colours only: no antialiasing.
    EXPECT_EQ(ColoursIn(image, cell), (std::set<QRgb>{qRgb(0, 255, 0), qRgb(255, 0, 0)}));
    // Its corners are background; nothing is painted around it.
    EXPECT_EQ(image.pixel(cell.topLeft()), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(cell.bottomRight()), qRgb(0, 255, 0));
    EXPECT_EQ(ColoursIn(image, QRect(9, 9, advance + 2, 1)), std::set<QRgb>{kCanvas});
    EXPECT_EQ(ColoursIn(image, QRect(9, 30, advance + 2, 1)), std::set<QRgb>{kCanvas});
    EXPECT_EQ(ColoursIn(image, QRect(9, 10, 1, 20)), std::set<QRgb>{kCanvas});
    EXPECT_EQ(ColoursIn(image, QRect(10 + advance, 10, 1, 20)), std::set<QRgb>{kCanvas});
}

TEST(DeviceContext, DefaultTextIsBlackOnWhite) {
    const QImage image = Draw([](CDC& dc) { dc.TextOut(2, 2, "8", 1); });
    EXPECT_EQ(ColoursIn(image, QRect(2, 2, 4, 8)), (std::set<QRgb>{kWhite, kBlack}));
}

TEST(DeviceContext, OpaqueTextOutputFillsItsRectangleAndIsNotClippedToIt) {
    CFont font;
    font.Attach(MakeFont(20));
    const CRect box(0, 0, 34, 34);
    const QImage image = Draw([&](CDC& dc) {
        dc.SelectObject(&font);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetTextColor(RGB(255, 255, 0));
        dc.ExtTextOut(30, 20, ETO_OPAQUE, &box, "8", 1, nullptr);
    });
    EXPECT_EQ(ColoursIn(image, QRect(0, 0, 30, 34)), std::set<QRgb>{qRgb(0, 0, 255)});
    // The glyph reaches past the rectangle's right and bottom edges.
    EXPECT_TRUE(ColoursIn(image, QRect(34, 20, 20, 20)).count(qRgb(255, 255, 0)));
    EXPECT_TRUE(ColoursIn(image, QRect(30, 34, 20, 6)).count(qRgb(255, 255, 0)));
    EXPECT_EQ(image.pixel(40, 45), kCanvas);
}

TEST(DeviceContext, FontHeightIsTheCellHeightAndWidthTheAverageWidth) {
    struct Case {
        int height;
        int width;
    };
    for (const Case c :
         {Case{26, 20}, Case{14, 12}, Case{10, 10}, Case{30, 0}, Case{7, 0}, Case{48, 0}}) {
        CFont font;
        font.Attach(MakeFont(c.height, c.width));
        const HFONT data = font;
        const QFontMetrics metrics(data->Font());
        EXPECT_EQ(data->cellHeight, c.height);
        EXPECT_LE(metrics.height(), c.height);
        EXPECT_GE(metrics.height(), c.height - 2);
        // The largest size that fits: one pixel more would not.
        QFont larger = data->Font();
        larger.setPixelSize(data->Font().pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).height(), c.height) << c.height;
        EXPECT_FALSE(data->Font().styleStrategy() & QFont::PreferAntialias);
        EXPECT_TRUE(data->Font().styleStrategy() & QFont::NoAntialias);
        if (c.width > 0) {
            EXPECT_NEAR(metrics.averageCharWidth(), c.width, 1) << c.height << "x" << c.width;
        }
    }
}

// Fonts of the same request come out the same however often they are made,
// and one of the default size follows the application font.
TEST(DeviceContext, FontsOfTheDefaultSizeFollowTheApplicationFont) {
    const QFont applicationFont = QGuiApplication::font();
    auto defaultSized = [] {
        CFont font;
        font.Attach(CreateFontA(0, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        return static_cast<HFONT>(font)->Font().pixelSize();
    };
    const int before = defaultSized();
    EXPECT_EQ(defaultSized(), before);
    QFont larger = applicationFont;
    larger.setPointSizeF(applicationFont.pointSizeF() * 2);
    QGuiApplication::setFont(larger);
    const int after = defaultSized();
    QGuiApplication::setFont(applicationFont);
    EXPECT_GT(after, before);
    EXPECT_EQ(defaultSized(), before);
}

} // namespace
