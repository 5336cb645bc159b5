#include "bench/board/reference_board.h"

#include "toolkit/gdi_object.h"

#include <QFontMetrics>
#include <QRawFont>

namespace {

// The board's geometry and colours as a player sees them.
constexpr int kPitch = 43;
constexpr int kBoardSize = 392;
const QColor kBoard(64, 64, 64);
const QColor kLine(0, 0, 0);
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
    Face face{handle->Font(), {}};
    DeleteObject(handle);
    const QRawFont raw = QRawFont::fromFont(face.font);
    const int ascent = QFontMetrics(face.font).ascent();
    for (int d = 1; d <= 9; ++d) {
        face.glyphs[d].setRawFont(raw);
        face.glyphs[d].setGlyphIndexes(raw.glyphIndexesForString(QString(QChar('0' + d))));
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
        if (view.m_Givens[i] || view.m_Grid[i])
            return;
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
