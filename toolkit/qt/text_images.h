#pragma once
// Text of one font drawn from images made once. A device context draws the
// same few characters in the same few colours on every painting; each is
// rendered the first time into a 32-bit image, cropped to its pixels, and
// from then on blitted. Rendering into an image of its own also keeps the
// text right on screens of any depth: unantialiased glyphs drawn straight
// into a 16-bit surface come out garbled.
//
// Text on its opaque cell is more: the cell filled with the background and
// the glyphs on it, made once in the device's own pixels, is one copy; only
// glyph pixels beyond the cell, as italics have, are drawn over.

#include "toolkit/qt/paint_device.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class QPainter;

class TextImages {
  public:
    explicit TextImages(const QFont& font) : m_font(font) {}

    const QFont& Font() const { return m_font; }
    // A font sized in pixels looks the same at any dpi.
    bool SizedInPoints() const { return m_font.pixelSize() <= 0; }

    // Draws the text with its top left corner at (x, y) in the painter's
    // logical pixels, first filling the opaque rectangle, if any, and then
    // its character cells, cellHeight high (0 for the font's own line
    // height), with the background colour.
    // dpi is the device's, which sizes a font given in points; 0 for a font
    // sized in pixels.
    void Draw(QPainter& painter, const PaintDevice& device, int dpi, int x, int y,
              std::string_view text, QRgb textColor, QRgb background, int cellHeight,
              const QRect* opaque);

    // The pixels that Draw with the same text, colour and cell height
    // touches besides its opaque rectangle, for a painter that moves by
    // whole pixels and scales by the whole number given.
    QRect Extent(int x, int y, std::string_view text, QRgb textColor, int cellHeight, int scale,
                 int dpi);

  private:
    // The keys are compared field by field, the text last: the colours
    // tell most apart.
    struct GlyphKey {
        QRgb color;
        int scale; // device pixels per logical pixel
        int dpi;
        std::string text;
        auto operator<=>(const GlyphKey&) const = default;
    };
    struct Glyphs {
        QImage pixels;  // the glyphs' pixels only, transparent around them
        QPoint offset;  // of the image from the text's top left corner
        int advance;    // how far the text reaches, in logical pixels
        int lineHeight; // the font's ascent + descent
    };
    // The text on its background as the device shows it.
    struct CellKey {
        QRgb color;
        QRgb background;
        int cellHeight;
        // The opaque rectangle from the text's corner; empty for none.
        int opaqueX, opaqueY, opaqueWidth, opaqueHeight;
        int scale;
        int dpi;
        QImage::Format format;
        std::string text;
        auto operator<=>(const CellKey&) const = default;
        // Field by field, the colours first, with no call for the text.
        bool operator==(const CellKey& other) const;
        GlyphKey Glyphs() const { return {color, scale, dpi, text}; }
    };
    struct Cell {
        bool made;       // false: the opaque rectangle and the cell make no rectangle together
        RowImage pixels; // opaque: the background and the glyphs on it
        QPoint offset;
        QImage beyond; // the glyphs' pixels outside it, null if none
        QPoint beyondOffset;
    };

    // For a painter that is turned or scales by a fraction, where an image
    // made ahead cannot land on whole pixels: the text is drawn for this
    // call alone into a 32-bit layer on the device's pixels.
    void DrawThroughLayer(QPainter& painter, int dpi, int x, int y, const QString& text,
                          QColor textColor, QColor background, int cellHeight) const;
    const Glyphs& GlyphsFor(const GlyphKey& key);
    Glyphs Render(const GlyphKey& key) const;
    const Cell& CellFor(const CellKey& key);
    Cell RenderCell(const CellKey& key);

    QFont m_font;
    std::map<GlyphKey, Glyphs> m_glyphs;
    std::map<CellKey, Cell> m_cells;
    // The cells drawn lately by a hash of their keys, looked at before the
    // map is searched: a painting looks up every text it draws.
    struct Recent {
        const CellKey* key = nullptr;
        const Cell* cell = nullptr;
    };
    static constexpr int kRecentBits = 7;
    static std::size_t RecentSlot(const CellKey& key);
    std::array<Recent, std::size_t{1} << kRecentBits> m_recent{};
};
