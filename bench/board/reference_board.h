#pragma once
// The board view's picture drawn by hand with QPainter: ReferenceBoard in
// the quickest way its own drawing calls allow (fonts made once, each glyph
// looked up once into a glyph run, fills first and then the glyphs font by
// font), CachedBoard the quickest QPainter drawing of the picture at all
// (the empty board with its lines kept as an image, each digit and mark
// blitted from a tile of its pixels). They are the yardsticks of the
// view's own painting, which has to make and select its fonts on every
// call; the benchmark checks each gives the view's pixels before timing it.

#include "ui/sudoku_view.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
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

class CachedBoard {
  public:
    // Tiles cut from the reference drawing, in the image format painted on.
    CachedBoard(const ReferenceBoard& reference, QImage::Format format);

    void Paint(QPainter& painter, const CSudokuView& view) const;

  private:
    // A digit's pixels and where they stand from the cell's top left corner.
    struct Tile {
        QImage image;
        QPoint offset;
    };

    QImage m_empty;
    std::array<Tile, 10> m_given, m_entry; // [0] unused
    // Marks by the cell's column and row within its box: their boxes reach
    // over different grid lines.
    std::array<std::array<std::array<Tile, 10>, 3>, 3> m_marks;
};
