#include "toolkit/qt/text_images.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Enough for the strings a window draws in a few fonts and colours; past it
// the images are made anew.
constexpr std::size_t kImageLimit = 512;

// The images of a font sized in pixels are made at this dpi, which does not
// change them.
constexpr int kPixelFontDpi = 96;

QImage ImageWithDpi(QSize size, int dpi) {
    if (dpi <= 0)
        dpi = kPixelFontDpi;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The smallest rectangle of whole logical pixels holding every pixel of
// the image that is not transparent; empty when there is none.
QRect PaintedRect(const QImage& image, int scale) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left / scale * scale, top / scale * scale),
                 QPoint((right / scale + 1) * scale - 1, (bottom / scale + 1) * scale - 1));
}

// A single character is measured by its glyph alone, without laying out a
// line of text.
int Advance(const QFontMetrics& metrics, const QString& text) {
    return text.size() == 1 ? metrics.horizontalAdvance(text.front())
                            : metrics.horizontalAdvance(text);
}

} // namespace

void TextImages::Draw(QPainter& painter, const PaintDevice& device, int dpi, int x, int y,
                      std::string_view text, QRgb textColor, QRgb background, int cellHeight,
                      const QRect* opaque) {
    const int scale = device.wholeScale;
    if (scale == 0) {
        if (opaque && !opaque->isEmpty())
            painter.fillRect(*opaque, QColor::fromRgb(background));
        DrawThroughLayer(painter, dpi, x, y, QString::fromUtf8(text.data(), text.size()),
                         QColor::fromRgb(textColor), QColor::fromRgb(background), cellHeight);
        return;
    }
    const QPoint at(x, y);
    const QRect box = opaque ? opaque->translated(-at) : QRect();
    const CellKey key{textColor, background,    cellHeight,       box.x(),
                      box.y(),   box.width(),   box.height(),     scale,
                      dpi,       device.format, std::string(text)};
    if (device.copyScale != 0) {
        const Cell& cell = CellFor(key);
        if (cell.made) {
            cell.pixels.CopyOnto(device, at + cell.offset);
            if (!cell.beyond.isNull())
                painter.drawImage(at + cell.beyondOffset, cell.beyond);
            return;
        }
    }
    if (opaque && !opaque->isEmpty())
        painter.fillRect(*opaque, QColor::fromRgb(background));
    const Glyphs& glyphs = GlyphsFor(key.Glyphs());
    const QRect cell(x, y, glyphs.advance, cellHeight > 0 ? cellHeight : glyphs.lineHeight);
    if (!cell.isEmpty())
        painter.fillRect(cell, QColor::fromRgb(background));
    if (!glyphs.pixels.isNull())
        painter.drawImage(at + glyphs.offset, glyphs.pixels);
}

QRect TextImages::Extent(int x, int y, std::string_view text, QRgb textColor, int cellHeight,
                         int scale, int dpi) {
    const Glyphs& glyphs = GlyphsFor(GlyphKey{textColor, scale, dpi, std::string(text)});
    QRect extent(x, y, glyphs.advance, cellHeight > 0 ? cellHeight : glyphs.lineHeight);
    if (!glyphs.pixels.isNull())
        extent |= QRect(QPoint(x, y) + glyphs.offset, glyphs.pixels.size() / scale);
    return extent;
}

void TextImages::DrawThroughLayer(QPainter& painter, int dpi, int x, int y, const QString& text,
                                  QColor textColor, QColor background, int cellHeight) const {
    painter.setFont(m_font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int advance = Advance(metrics, text);
    const int height = cellHeight > 0 ? cellHeight : metrics.height();
    const int margin = std::max(metrics.height(), 1);
    // The device pixels the text may touch, in a 32-bit layer drawn with the
    // painter's own transform shifted by whole pixels, so that the glyphs
    // fall on the same pixels as they would on the device itself.
    const QTransform toDevice = painter.deviceTransform();
    const QRect area =
        toDevice.mapRect(QRectF(x - margin, y - margin, advance + 2 * margin, height + 2 * margin))
            .toAlignedRect();
    QImage layer = ImageWithDpi(area.size(), dpi);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::TextAntialiasing, false);
        layerPainter.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        layerPainter.setFont(m_font);
        layerPainter.fillRect(QRect(x, y, advance, height), background);
        layerPainter.setPen(textColor);
        layerPainter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    // Blitted pixel for pixel: the world transform that undoes the rest of
    // the painter's way to the device.
    painter.save();
    const QTransform rest = painter.worldTransform().inverted() * toDevice;
    painter.setWorldTransform(rest.inverted());
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

const TextImages::Glyphs& TextImages::GlyphsFor(const GlyphKey& key) {
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end()) {
        if (m_glyphs.size() >= kImageLimit)
            m_glyphs.clear();
        found = m_glyphs.emplace(key, Render(key)).first;
    }
    return found->second;
}

TextImages::Glyphs TextImages::Render(const GlyphKey& key) const {
    const QString text = QString::fromStdString(key.text);
    QImage probe = ImageWithDpi(QSize(1, 1), key.dpi);
    const QFontMetrics metrics(m_font, &probe);
    const int advance = Advance(metrics, text);
    // Room on every side for glyphs that reach past their cell, as italic
    // ones do.
    const int margin = std::max(metrics.height(), 1);
    QImage canvas = ImageWithDpi(
        QSize(std::max(advance, 0) + 2 * margin, metrics.height() + 2 * margin) * key.scale,
        key.dpi);
    canvas.setDevicePixelRatio(key.scale);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(m_font);
        painter.setPen(QColor::fromRgb(key.color));
        painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    Glyphs image{QImage(), QPoint(), advance, metrics.height()};
    const QRect painted = PaintedRect(canvas, key.scale);
    if (!painted.isEmpty()) {
        image.pixels = canvas.copy(painted);
        image.pixels.setDevicePixelRatio(key.scale);
        image.offset = QPoint(painted.x() / key.scale - margin, painted.y() / key.scale - margin);
    }
    return image;
}

bool TextImages::CellKey::operator==(const CellKey& other) const {
    if (color != other.color || background != other.background || opaqueX != other.opaqueX ||
        opaqueY != other.opaqueY || opaqueWidth != other.opaqueWidth ||
        opaqueHeight != other.opaqueHeight || cellHeight != other.cellHeight ||
        scale != other.scale || dpi != other.dpi || format != other.format ||
        text.size() != other.text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != other.text[i])
            return false;
    return true;
}

// Where a key stands among the cells drawn lately: a hash of what tells
// the cells of one font apart, the colours, the opaque rectangle and the
// text's first character.
// Where a key stands among the cells drawn lately: a hash of what tells the
// cells of one font apart, the colours, the opaque rectangle and the text's
// first character and length.
std::size_t TextImages::RecentSlot(const CellKey& key) {
    const auto bits = [](int value) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(value));
    };
    const std::uint64_t colours = std::uint64_t{key.color} << 32 | key.background;
    const std::uint64_t box = bits(key.opaqueX) << 24 ^ bits(key.opaqueY) << 16 ^
                              bits(key.opaqueWidth) << 8 ^ bits(key.opaqueHeight);
    const std::uint64_t first = key.text.empty() ? 0 : static_cast<unsigned char>(key.text.front());
    const std::uint64_t shape = box << 32 | first << 8 | (key.text.size() & 0xff);
    std::uint64_t hash = colours * 0x9e3779b97f4a7c15ull ^ shape * 0xc2b2ae3d27d4eb4full;
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>(hash >> (64 - kRecentBits));
}

const TextImages::Cell& TextImages::CellFor(const CellKey& key) {
    // Two places a key may stand in, side by side; one taken by another key
    // leaves the other.
    const std::size_t slot = RecentSlot(key);
    Recent* const places[] = {&m_recent[slot], &m_recent[slot ^ 1]};
    for (Recent* place : places)
        if (place->key && *place->key == key)
            return *place->cell;
    auto found = m_cells.find(key);
    if (found == m_cells.end()) {
        if (m_cells.size() >= kImageLimit) {
            m_cells.clear();
            m_recent.fill(Recent{});
        }
        found = m_cells.emplace(key, RenderCell(key)).first;
    }
    Recent* place = places[0]->key ? places[1] : places[0];
    *place = Recent{&found->first, &found->second};
    return found->second;
}

// The opaque rectangle and the character cells, both filled with the
// background, make one rectangle when one holds the other.
TextImages::Cell TextImages::RenderCell(const CellKey& key) {
    const Glyphs glyphs = GlyphsFor(key.Glyphs());
    const QRect box(key.opaqueX, key.opaqueY, key.opaqueWidth, key.opaqueHeight);
    const QRect cell(0, 0, glyphs.advance, key.cellHeight > 0 ? key.cellHeight : glyphs.lineHeight);
    QRect filled;
    if (box.isEmpty() || (!cell.isEmpty() && cell.contains(box)))
        filled = cell;
    else if (cell.isEmpty() || box.contains(cell))
        filled = box;
    else
        return Cell{false, RowImage(), QPoint(), QImage(), QPoint()};

    const int scale = key.scale;
    Cell made{true, RowImage(), filled.topLeft(), QImage(), QPoint()};
    if (!filled.isEmpty()) {
        QImage pixels(filled.size() * scale, key.format);
        pixels.setDevicePixelRatio(scale);
        QPainter painter(&pixels);
        painter.fillRect(QRect(QPoint(), filled.size()), QColor::fromRgb(key.background));
        if (!glyphs.pixels.isNull())
            painter.drawImage(glyphs.offset - filled.topLeft(), glyphs.pixels);
        painter.end();
        made.pixels = RowImage(pixels);
    }
    if (!glyphs.pixels.isNull()) {
        QImage beyond = glyphs.pixels.copy();
        {
            QPainter painter(&beyond);
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(filled.translated(-glyphs.offset), Qt::transparent);
        }
        const QRect painted = PaintedRect(beyond, scale);
        if (!painted.isEmpty()) {
            made.beyond = beyond.copy(painted);
            made.beyond.setDevicePixelRatio(scale);
            made.beyondOffset = glyphs.offset + painted.topLeft() / scale;
        }
    }
    return made;
}
