/*
 * Draws a Sudoku board from the state held in a view, once with fills and glyph runs and once by
 * copying ready-made images. ReferenceBoard::Paint is the single source of the board's look: the
 * BestBoardWidget constructor has it draw an empty board, and CutTile has it draw that board again
 * with one digit or mark, keeping what changed. paintEvent then needs only the stored images and
 * the same cell pitch. Both ways read the view's givens, grid and marks at the time of painting,
 * so they follow the game without being told of changes.
 */
#include "bench/board/reference_board.h"

#include "toolkit/gdi_object.h"

#include <QFontMetrics>
#include <QRawFont>
#include <algorithm>
#include <iterator>

namespace {

// The board's geometry and colours as a player sees them.
constexpr int kPitch = 43;
// The last box edge takes pixels 388 to 390 (1 + 43 * 9 and the two after it), and the outline
// adds pixel 391.
constexpr int kBoardSize = 392;
const QColor kBoard(64, 64, 64);
const QColor kLine(0, 0, 0);
// Indexed by the digit itself; entry 0 only fills the place, as Paint draws nonzero digits alone.
const QColor kDigit[10] = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                           {255, 0, 255}, {0, 255, 255}, {204, 0, 128}, {204, 128, 0},
                           {0, 128, 204}, {0, 0, 255}};

} // namespace

ReferenceBoard::ReferenceBoard()
    : m_given(MakeFace(26, 20, true)), m_entry(MakeFace(26, 20, false)),
      m_mark(MakeFace(10, 10, false)) {}

ReferenceBoard::Face ReferenceBoard::MakeFace(int height, int width, bool italic) {
    // The fonts the view's requests match to, made once.
    const HFONT handle = CreateFontA(height, width, 0, 0, FW_NORMAL, italic ? 1 : 0, 0, 0, 0, 0, 0,
                                     0, 0, "Microsoft Scans Serif");
    // The font is copied into the face before the handle it comes from is deleted.
    Face face{handle->Font(), {}};
    DeleteObject(handle);
    // Glyph indexes mean something only in the raw font that gave them, so each run gets this same
    // one.
    const QRawFont raw = QRawFont::fromFont(face.font);
    const int ascent = QFontMetrics(face.font).ascent();
    for (int d = 1; d <= 9; ++d) {
        face.glyphs[d].setRawFont(raw);
        face.glyphs[d].setGlyphIndexes(raw.glyphIndexesForString(QString(QChar('0' + d))));
        // A run is positioned by its baseline; moving the glyph down by the ascent lets Paint give
        // the top of the text as y.
        face.glyphs[d].setPositions({QPointF(0, ascent)});
    }
    return face;
}

void ReferenceBoard::Paint(QPainter& painter, const CSudokuView& view) const {
    // Outline, fill and grid lines; the edges of the 3 x 3 boxes are three
    // lines wide.
    painter.fillRect(0, 0, kBoardSize, kBoardSize, kLine);
    painter.fillRect(1, 1, kBoardSize - 2, kBoardSize - 2, kBoard);
    for (int k = 0; k <= 9; ++k) {
        // A box edge (k = 3) fills pixels 130, 131 and 132, while a plain line (k = 4) fills 174
        // alone, in the middle of the three places.
        for (int o = k % 3 == 0 ? 0 : 1; o <= (k % 3 == 0 ? 2 : 1); ++o) {
            const int at = 1 + kPitch * k + o;
            painter.fillRect(1, at, kBoardSize - 2, 1, kLine);
            painter.fillRect(at, 1, 1, kBoardSize - 2, kLine);
        }
    }

    // Every character's cell is board colour already; what is left is the
    // glyphs, placed as the view places them, and the boxes of the marks,
    // which reach over a grid line here and there.
    auto glyphs = [&](const Face& face, auto&& each) {
        painter.setFont(face.font);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                each(face, 9 * r + c, c, r);
    };
    auto digit = [&](const Face& face, int digit, int x, int y) {
        painter.setPen(kDigit[digit]);
        painter.drawGlyphRun(QPointF(x, y), face.glyphs[digit]);
    };
    glyphs(m_given, [&](const Face& face, int i, int c, int r) {
        if (view.m_Givens[i])
            digit(face, view.m_Givens[i], kPitch * c + 11, kPitch * r + 12);
    });
    glyphs(m_entry, [&](const Face& face, int i, int c, int r) {
        if (!view.m_Givens[i] && view.m_Grid[i])
            digit(face, view.m_Grid[i], kPitch * c + 12, kPitch * r + 12);
    });
    glyphs(m_mark, [&](const Face& face, int i, int c, int r) {
        // Marks still set under a given or an entry are not drawn.
        if (view.m_Givens[i] || view.m_Grid[i])
            return;
        // The first column of a box starts one pixel later, behind the thick edge. Column 0 has
        // left 4 and w = 41 / 3 = 13; column 2 has left 89 and w = 14, so its three mark boxes end
        // at pixel 130, on the first line of the next edge.
        const int left = kPitch * c + 3 + (c % 3 == 0 ? 1 : 0);
        const int top = kPitch * r + 3 + (r % 3 == 0 ? 1 : 0);
        const int w = (kPitch * c + 45 - left) / 3;
        const int h = (kPitch * r + 45 - top) / 3;
        for (int d = 1; d <= 9; ++d) {
            if (!(view.m_Marks[i] & (1 << d)))
                continue;
            const int boxLeft = left + w * ((d - 1) % 3);
            const int boxTop = top + h * ((d - 1) / 3);
            painter.fillRect(boxLeft, boxTop, w, h, kBoard);
            digit(face, d, boxLeft + 2, boxTop + 1);
        }
    });
}

namespace {

// The pixels of the drawing of a board holding one digit or mark in the
// cell at column, row that differ from the empty board, with where they
// stand from that cell's top left corner.
template <typename Place>
auto CutTile(const ReferenceBoard& reference, const QImage& empty, int col, int row,
             Place&& place) {
    // Scratch board kept until exit and reused by later calls with the same kind of place, hence
    // the clearing of all three arrays that Paint reads.
    static CSudokuView* const board = new CSudokuView;
    std::fill(std::begin(board->m_Givens), std::end(board->m_Givens), 0);
    std::fill(std::begin(board->m_Grid), std::end(board->m_Grid), 0);
    std::fill(std::begin(board->m_Marks), std::end(board->m_Marks), 0);
    place(*board, 9 * row + col);
    QImage drawn = empty.copy();
    {
        QPainter painter(&drawn);
        reference.Paint(painter, *board);
    }
    // Starts null, and a null rectangle united with another gives the other, so this grows into
    // the bounds of the changed pixels.
    QRect changed;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != empty.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    const QPoint cell(kPitch * col, kPitch * row);
    // If a given cut from column 1 first differs at x = 55, its offset is 55 - 43 = 12, and in
    // column 5 it lands at 215 + 12 = 227.
    return std::make_pair(drawn.copy(changed), changed.topLeft() - cell);
}

// The sunken edge around the view's client area: two lines deep, dark above
// and left, light below and right.
void PaintSunkenEdge(QPainter& painter, QSize size) {
    const QColor outer[2] = {{160, 160, 160}, {255, 255, 255}};
    const QColor inner[2] = {{105, 105, 105}, {227, 227, 227}};
    for (int inset = 0; inset < 2; ++inset) {
        const QColor* colour = inset == 0 ? outer : inner;
        const QRect ring(QPoint(inset, inset), size - QSize(2 * inset, 2 * inset));
        // The dark strips stop one pixel short, which leaves the top right and bottom left corners
        // to the light ones.
        painter.fillRect(ring.left(), ring.top(), ring.width() - 1, 1, colour[0]);
        painter.fillRect(ring.left(), ring.top(), 1, ring.height() - 1, colour[0]);
        painter.fillRect(ring.left(), ring.bottom(), ring.width(), 1, colour[1]);
        painter.fillRect(ring.right(), ring.top(), 1, ring.height(), colour[1]);
    }
}

} // namespace

BestBoardWidget::BestBoardWidget(const ReferenceBoard& reference, const CSudokuView& view,
                                 QSize size, QPoint boardOrigin, QImage::Format format)
    : m_view(view), m_boardOrigin(boardOrigin), m_empty(size, format) {
    // Qt does not clear the background first, so paintEvent has to cover the whole widget, which
    // m_empty does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
    QImage board(kBoardSize, kBoardSize, format);
    {
        static CSudokuView* const blank = new CSudokuView;
        std::fill(std::begin(blank->m_Givens), std::end(blank->m_Givens), 0);
        std::fill(std::begin(blank->m_Grid), std::end(blank->m_Grid), 0);
        std::fill(std::begin(blank->m_Marks), std::end(blank->m_Marks), 0);
        QPainter painter(&board);
        reference.Paint(painter, *blank);
    }
    {
        // The image starts with unset pixels, and only the edge and the board are painted into it.
        // With the origin at (2, 2), the two fill exactly 396 x 396.
        QPainter painter(&m_empty);
        PaintSunkenEdge(painter, size);
        painter.drawImage(boardOrigin, board);
    }
    for (int d = 1; d <= 9; ++d) {
        // Paint puts a digit at the same distance from the corner of every cell, so one cut per
        // digit serves the whole board.
        auto given = CutTile(reference, board, 1, 1, [d](CSudokuView& v, int i) {
            v.m_Givens[i] = static_cast<std::int8_t>(d);
        });
        m_given[d] = {given.first, given.second};
        auto entry = CutTile(reference, board, 1, 1, [d](CSudokuView& v, int i) {
            v.m_Grid[i] = static_cast<std::int8_t>(d);
        });
        m_entry[d] = {entry.first, entry.second};
        // A mark's place and the lines its box covers depend on the column and row modulo 3. Cells
        // 3 to 5 each way give all nine cases, and a mark in column 7, row 3 uses m_marks[1][0].
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                auto mark = CutTile(reference, board, 3 + c, 3 + r, [d](CSudokuView& v, int i) {
                    v.m_Marks[i] = static_cast<std::uint16_t>(1 << d);
                });
                m_marks[c][r][d] = {mark.first, mark.second};
            }
    }
}

void BestBoardWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Pixels are copied as they are, without blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_empty);
    auto blit = [&](const Tile& tile, int c, int r) {
        painter.drawImage(m_boardOrigin + QPoint(kPitch * c, kPitch * r) + tile.offset, tile.image);
    };
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int i = 9 * r + c;
            // The same precedence as in Paint: given, then entry, then marks. The values index
            // arrays of ten, so they must stay within 1 to 9.
            if (m_view.m_Givens[i]) {
                blit(m_given[m_view.m_Givens[i]], c, r);
            } else if (m_view.m_Grid[i]) {
                blit(m_entry[m_view.m_Grid[i]], c, r);
            } else {
                for (int d = 1; d <= 9; ++d)
                    if (m_view.m_Marks[i] & (1 << d))
                        blit(m_marks[c % 3][r % 3][d], c, r);
            }
        }
}
