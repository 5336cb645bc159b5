// The icons kept under res/icons: that they are what the icon tool draws
// now, and that they show what the program's icon is meant to show.

#include "tools/icons/icon_art.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kTeal = qRgb(0, 128, 128);

// The digits 1 to 9: red, green, yellow, magenta, cyan, purple, olive, teal, navy.
const std::vector<QRgb> kDigitColours{qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                      qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(128, 0, 128),
                                      qRgb(128, 128, 0), qRgb(0, 128, 128), qRgb(0, 0, 128)};

const std::set<QRgb> kSixteenColourPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

QString CommittedPath(const QString& fileName) {
    return QStringLiteral(SUDOKU_ICON_FOLDER "/") + fileName;
}

// A missing or unreadable file gives a null image, which stays null through the conversion. RGB32
// pixels read back with alpha 0xFF, as qRgb makes them, so colours compare directly.
QImage CommittedIcon(int size) {
    return QImage(CommittedPath(IconFileName(size))).convertToFormat(QImage::Format_RGB32);
}

std::set<QRgb> ColoursIn(const QImage& image, const QRect& area) {
    std::set<QRgb> colours;
    // QRect's bottom and right are the last row and column inside the area, hence the <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

// The columns (or rows, when `rows` is set) of an icon that are black from
// edge to edge: the grid's lines.
std::vector<int> BlackLines(const QImage& image, bool rows) {
    std::vector<int> lines;
    // The width serves as the limit for rows too, because the icons are square.
    for (int i = 0; i < image.width(); ++i) {
        const QRect line = rows ? QRect(0, i, image.width(), 1) : QRect(i, 0, 1, image.height());
        if (ColoursIn(image, line) == std::set{kBlack}) {
            lines.push_back(i);
        }
    }
    return lines;
}

// The three cells between runs of line pixels, as [first, last] spans.
std::vector<std::pair<int, int>> CellsBetween(const std::vector<int>& lines) {
    std::vector<std::pair<int, int>> cells;
    // A gap between two neighbouring entries is a cell. The lines {0, 10, 21, 31} give [1, 9],
    // [11, 20] and [22, 30], while 10 and 11 side by side are one thicker line and give none. The
    // input must be ascending, as BlackLines returns it.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] > lines[i - 1] + 1) {
            cells.emplace_back(lines[i - 1] + 1, lines[i] - 1);
        }
    }
    return cells;
}

TEST(Icons, CommittedFilesAreWhatTheToolDrawsNow) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage committed = CommittedIcon(size);
        ASSERT_FALSE(committed.isNull()) << "missing: build the regenerate-icons target";
        EXPECT_EQ(committed.size(), QSize(size, size));
        // QImage's comparison covers size and format as well as pixels, so the drawing has to come
        // in the RGB32 format that CommittedIcon converts to.
        EXPECT_TRUE(committed == RenderSudokuIcon(size))
            << IconFileName(size).toStdString()
            << " differs from the drawing: build the regenerate-icons target";
    }
}

TEST(Icons, UseOnlyColoursOfTheSixteenColourPalette) {
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon = CommittedIcon(size);
        for (const QRgb colour : ColoursIn(icon, icon.rect())) {
            EXPECT_TRUE(kSixteenColourPalette.contains(colour)) << std::hex << colour;
        }
    }
}

TEST(Icons, SmallIconIsAGreySquareSplitByTealLines) {
    const QImage icon = CommittedIcon(16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Lines at 5 and 10 leave cells of 5, 4 and 5 pixels, with no lines along the edges
            // and no digits.
            const bool onLine = x == 5 || x == 10 || y == 5 || y == 10;
            EXPECT_EQ(icon.pixel(x, y), onLine ? kTeal : kSilver) << x << ',' << y;
        }
    }
}

TEST(Icons, LargerIconsAreABlackGridOfGreyCellsWithDigitsOneToNine) {
    for (const int size : kIconSizes) {
        // The small icon's lines are teal, so BlackLines would find no grid in it; it has its own
        // test above.
        if (size < 32) {
            continue;
        }
        SCOPED_TRACE(size);
        const QImage icon = CommittedIcon(size);
        const auto columns = CellsBetween(BlackLines(icon, false));
        const auto rows = CellsBetween(BlackLines(icon, true));
        ASSERT_EQ(columns.size(), 3u);
        ASSERT_EQ(rows.size(), 3u);
        // At size 32 the left cell starts at 1 and the right one ends at 30, so both sides have 32
        // - 1 - 30 = 1 line pixel.
        EXPECT_EQ(columns.front().first, size - 1 - columns.back().second)
            << "edge lines of unequal width";
        // Cells run in reading order: cell 5, the digit 6, is in column 5 % 3 = 2 and row 5 / 3 =
        // 1.
        for (std::size_t cell = 0; cell < 9; ++cell) {
            const auto [left, right] = columns[cell % 3];
            const auto [top, bottom] = rows[cell / 3];
            const QRect area(QPoint(left, top), QPoint(right, bottom));
            // Exactly two colours also rules out blended pixels: smoothing the edges of a digit
            // would add shades and fail here.
            EXPECT_EQ(ColoursIn(icon, area), (std::set{kSilver, kDigitColours[cell]}))
                << "cell of digit " << cell + 1;
            // The set of colours does not say which one is the background; the corner pixel does.
            EXPECT_EQ(icon.pixel(area.topLeft()), kSilver);
        }
    }
}

TEST(Icons, MainIconHasOnePixelLinesAlongTheEdgesAndBetweenTheCells) {
    const QImage icon = CommittedIcon(32);
    // Four lines leave 28 of the 32 pixels, split into cells of 9, 10 and 9.
    EXPECT_EQ(BlackLines(icon, false), (std::vector{0, 10, 21, 31}));
    EXPECT_EQ(BlackLines(icon, true), (std::vector{0, 10, 21, 31}));
}

// The program carries the sizes a window shows; the larger ones are only
// installed for the desktop.
TEST(Icons, ResourceFileListsTheWindowSizesOnly) {
    QFile resources(CommittedPath(QStringLiteral("icons.qrc")));
    ASSERT_TRUE(resources.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(resources.readAll());
    EXPECT_TRUE(text.contains(QLatin1String("prefix=\"/icons\"")));
    for (const int size : kIconSizes) {
        // This checks both directions: a size up to 64 must be listed and a larger one must not.
        // The exact text is searched for, so an entry written with an attribute, such as an alias,
        // would not count.
        EXPECT_EQ(text.contains(QStringLiteral("<file>%1</file>").arg(IconFileName(size))),
                  size <= 64)
            << size;
    }
}

} // namespace
