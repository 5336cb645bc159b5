#include "tools/icons/icon_art.h"

#include "tools/icons/digit_font.h"

#include <QPainter>
#include <QRect>

namespace {

// Colours of the classic 16-colour palette, by their names there.
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kLime = qRgb(0, 255, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kFuchsia = qRgb(255, 0, 255);
constexpr QRgb kAqua = qRgb(0, 255, 255);
constexpr QRgb kPurple = qRgb(128, 0, 128);
constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kNavy = qRgb(0, 0, 128);

// The colour of each digit from 1 to 9.
constexpr std::array kDigitColours{kRed,    kLime,  kYellow, kFuchsia, kAqua,
                                   kPurple, kOlive, kTeal,   kNavy};

// The size whose design is the reference: larger icons scale it.
constexpr int kDesignSize = 32;

// One row or column of cells: where it starts and how many pixels it spans.
struct Span {
    int start;
    int length;
};

// Splits `size` pixels into three cells separated by lines `lineWidth` wide,
// with lines along both edges as well when `edgeLines` is set. Pixels that do
// not divide by three widen the middle cell or both outer ones, so the grid
// stays symmetric.
std::array<Span, 3> SplitIntoCells(int size, int lineWidth, bool edgeLines) {
    const int lineCount = edgeLines ? 4 : 2;
    const int cellSpace = size - lineCount * lineWidth;
    const int base = cellSpace / 3;
    const int spare = cellSpace % 3;
    const std::array lengths{base + (spare == 2), base + (spare == 1), base + (spare == 2)};

    std::array<Span, 3> cells{};
    int position = edgeLines ? lineWidth : 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = {position, lengths[i]};
        position += lengths[i] + lineWidth;
    }
    return cells;
}

// Paints the whole icon in the line colour, then the nine cells over it.
void DrawGrid(QPainter& painter, const std::array<Span, 3>& cells, QRgb lineColour) {
    painter.fillRect(painter.window(), QColor(lineColour));
    for (const Span& row : cells) {
        for (const Span& column : cells) {
            painter.fillRect(column.start, row.start, column.length, row.length, QColor(kSilver));
        }
    }
}

// The font's strokes run along these columns and rows: its edges and middle.
constexpr std::array kStrokeColumns{true, false, true, false, true};
constexpr std::array kStrokeRows{true, false, false, true, false, false, true};
static_assert(kStrokeColumns.size() == kGlyphWidth && kStrokeRows.size() == kGlyphHeight);

// Where each font column or row starts, relative to the glyph, when a font
// pixel is drawn `scale` icon pixels wide, and (last entry) the glyph's size.
// Every font pixel gets whole icon pixels so the digit stays sharp; at a
// fractional scale the rounded-up width goes to the stroke lines, keeping
// the strokes even.
template <std::size_t N>
std::array<int, N + 1> FontPixelEdges(const std::array<bool, N>& strokes, double scale) {
    const int thin = qMax(1, static_cast<int>(scale));
    const int thick = qMax(1, qRound(scale));
    std::array<int, N + 1> edges{};
    for (std::size_t i = 0; i < N; ++i) {
        edges[i + 1] = edges[i] + (strokes[i] ? thick : thin);
    }
    return edges;
}

// Draws a digit from the pixel font, centred in a cell.
void DrawDigit(QPainter& painter, int digit, const Span& column, const Span& row, double scale) {
    const auto xs = FontPixelEdges(kStrokeColumns, scale);
    const auto ys = FontPixelEdges(kStrokeRows, scale);
    const int left = column.start + (column.length - xs.back()) / 2;
    const int top = row.start + (row.length - ys.back()) / 2;
    const QColor colour(kDigitColours[static_cast<std::size_t>(digit - 1)]);
    const Glyph& glyph = DigitGlyph(digit);
    for (std::size_t y = 0; y < kGlyphHeight; ++y) {
        for (std::size_t x = 0; x < kGlyphWidth; ++x) {
            if (glyph[y][x] == '#') {
                painter.fillRect(left + xs[x], top + ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y],
                                 colour);
            }
        }
    }
}

void DrawSmallIcon(QPainter& painter, int size) {
    DrawGrid(painter, SplitIntoCells(size, 1, false), kTeal);
}

void DrawNumberedIcon(QPainter& painter, int size) {
    const double scale = static_cast<double>(size) / kDesignSize;
    const auto cells = SplitIntoCells(size, qMax(1, qRound(scale)), true);
    DrawGrid(painter, cells, kBlack);
    int digit = 1;
    for (const Span& row : cells) {
        for (const Span& column : cells) {
            DrawDigit(painter, digit++, column, row, scale);
        }
    }
}

} // namespace

QImage RenderSudokuIcon(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (size < kDesignSize) {
        DrawSmallIcon(painter, size);
    } else {
        DrawNumberedIcon(painter, size);
    }
    return image;
}

QString IconFileName(int size) {
    return QStringLiteral("sudoku-%1.png").arg(size);
}
