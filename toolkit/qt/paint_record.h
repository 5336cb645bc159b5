#pragma once
// What one painting of a window draws, kept as the list of its drawing
// operations instead of pixels. Drawn again from the list, it gives the
// same pixels as the painting itself; compared with the list of the
// painting before, it tells which pixels can have changed, so that only
// those are drawn and sent to the screen.

#include "toolkit/qt/text_images.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

class PaintRecord {
  public:
    // Starts a new painting, whose text is drawn for screens of the given
    // device pixels per logical pixel and dots per inch; the room of the
    // operations recorded before is kept for it.
    void Restart(qreal devicePixelRatio, int dpi);

    // The painting's coordinates: the window's moved by origin, clipped to
    // clip in the moved ones. A painting that never set them drew nothing
    // through a device context.
    void Place(QPoint origin, QRect clip);
    bool Placed() const { return m_bPlaced; }

    void Fill(const QRect& rect, QRgb color);
    // Text on its opaque rectangle, if any (an empty one for none).
    void Text(const std::shared_ptr<TextImages>& text, int x, int y, std::string_view string,
              QRgb textColor, QRgb background, int cellHeight, const QRect& opaque);
    void Line(QPoint from, QPoint to, QRgb color);

    // Draws the operations that reach the region, in the window's
    // coordinates, as the painting drew them.
    void Replay(QPainter& painter, const QRegion& region) const;

    // Where, in the window's coordinates, this painting's pixels can
    // differ from those of the one before.
    QRegion ChangedSince(const PaintRecord& before) const;

    // Everything the painting can reach, in the window's coordinates.
    QRect Reach() const { return m_clip.translated(m_origin); }

  private:
    struct Operation {
        enum class Kind { Fill, Text, Line } kind = Kind::Fill;
        // The pixels it can touch, in the moved coordinates; for text
        // found when first asked.
        mutable QRect bounds = {};
        QRgb color = 0; // the fill, the text's or the line's
        QRgb background = 0;
        QPoint from = {}, to = {}; // the text's corner; the line's ends
        QRect opaque = {};
        std::shared_ptr<TextImages> text = {};
        std::string string = {};
        int cellHeight = 0;
        bool SameAs(const Operation& other) const;
    };
    const QRect& Bounds(const Operation& operation) const;

    QPoint m_origin;
    QRect m_clip;
    bool m_bPlaced = false;
    // Device pixels per logical pixel when a whole number, else 0: text
    // images then cannot tell their reach ahead.
    int m_nScale = 0;
    int m_nDpi = 0;
    std::vector<Operation> m_operations;
};
