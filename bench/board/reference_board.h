#pragma once
// The board view's picture drawn by hand with QPainter in the quickest way
// its own calls allow: fonts made once, each glyph looked up once into a
// glyph run, fills first and then the glyphs font by font. It is the yardstick of the view's
// own painting, which has to make and select its fonts on every call; the
// benchmark checks both give the same pixels before timing either.

#include "ui/sudoku_view.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <array>

class ReferenceBoard {
  public:
    ReferenceBoard();

    // Paints the board of the view with its top left corner at the
    // painter's origin.
    void Paint(QPainter& painter, const CSudokuView& view) const;

  private:
    // One face and size: a glyph of each digit.
    struct Face {
        QFont font;
        std::array<QGlyphRun, 10> glyphs; // [0] unused
    };
    static Face MakeFace(int height, int width, bool italic);

    Face m_given, m_entry, m_mark;
};
