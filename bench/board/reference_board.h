#pragma once
// The board view's picture drawn by hand with QPainter: ReferenceBoard in
// the quickest way its own drawing calls allow (fonts made once, each glyph
// looked up once into a glyph run, fills first and then the glyphs font by
// font), and BestBoardWidget, a bare Qt widget of the view's size that
// paints the whole picture in the quickest QPainter way at all: the window's
// sunken edge and the empty board with its lines kept as one image, each
// digit and mark blitted from a tile of its pixels cut from ReferenceBoard's
// drawing. It is the yardstick of the view's own painting, which has to
// make and select its fonts on every call; the benchmark checks it gives
// the view's pixels before timing it.

#include "ui/sudoku_view.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QWidget>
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

class BestBoardWidget : public QWidget {
  public:
    // Tiles cut from the reference drawing, in the image format painted
    // on; the board's corner at boardOrigin, inside the sunken edge.
    BestBoardWidget(const ReferenceBoard& reference, const CSudokuView& view, QSize size,
                    QPoint boardOrigin, QImage::Format format);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // A digit's pixels and where they stand from the cell's top left corner.
    struct Tile {
        QImage image;
        QPoint offset;
    };

    const CSudokuView& m_view;
    QPoint m_boardOrigin;
    QImage m_empty;                        // the edge and the empty board
    std::array<Tile, 10> m_given, m_entry; // [0] unused
    // Marks by the cell's column and row within its box: their boxes reach
    // over different grid lines.
    std::array<std::array<std::array<Tile, 10>, 3>, 3> m_marks;
};
