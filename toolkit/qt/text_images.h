#pragma once
// Text of one font drawn from images of it made once. A device context draws
// the same few characters in the same few colours on every painting; each is
// rendered the first time into a 32-bit image, cropped to its pixels, and
// from then on blitted. Rendering into an image of its own also keeps the
// text right on screens of any depth: unantialiased glyphs drawn straight
// into a 16-bit surface come out garbled.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <map>
#include <string>
#include <tuple>

class QPainter;

class TextImages {
  public:
    explicit TextImages(const QFont& font) : m_font(font) {}

    const QFont& Font() const { return m_font; }

    // Draws the text with its top left corner at (x, y) in the painter's
    // logical pixels, first filling its character cells, cellHeight high
    // (0 for the font's own line height), with the background colour.
    void Draw(QPainter& painter, int x, int y, const std::string& text, QColor textColor,
              QColor background, int cellHeight);

  private:
    struct Key {
        std::string text;
        QRgb color;
        int scale; // device pixels per logical pixel
        int dpi;   // the device's, which sizes a font given in points
        auto operator<=>(const Key&) const = default;
    };
    struct Image {
        QImage pixels;  // the glyphs' pixels only, transparent around them
        QPoint offset;  // of the image from the text's top left corner
        int advance;    // how far the text reaches, in logical pixels
        int lineHeight; // the font's ascent + descent
    };

    // For a painter that is turned or scales by a fraction, where an image
    // made ahead cannot land on whole pixels: the text is drawn for this
    // call alone into a 32-bit layer on the device's pixels.
    void DrawThroughLayer(QPainter& painter, int x, int y, const QString& text, QColor textColor,
                          QColor background, int cellHeight) const;
    const Image& ImageFor(const Key& key);
    Image Render(const Key& key) const;

    QFont m_font;
    std::map<Key, Image> m_images;
};
