#include "toolkit/qt/text_images.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Enough for the strings a window draws in a few fonts and colours; past it
// the images are made anew.
constexpr std::size_t kImageLimit = 512;

// The device pixels per logical pixel when the painter only moves and
// scales by a whole number, so that an image lands on whole device pixels;
// 0 otherwise.
int WholeScale(const QTransform& transform) {
    const qreal scale = transform.m11();
    if (transform.type() > QTransform::TxScale || transform.m22() != scale || scale < 1 ||
        scale != std::floor(scale) || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return 0;
    return static_cast<int>(scale);
}

QImage ImageWithDpi(QSize size, int dpi) {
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

void TextImages::Draw(QPainter& painter, int x, int y, const std::string& text, QColor textColor,
                      QColor background, int cellHeight) {
    const int scale = WholeScale(painter.deviceTransform());
    if (scale == 0) {
        DrawThroughLayer(painter, x, y, QString::fromStdString(text), textColor, background,
                         cellHeight);
        return;
    }
    const Image& image =
        ImageFor(Key{text, textColor.rgb(), scale, painter.device()->logicalDpiY()});
    const QRect cell(x, y, image.advance, cellHeight > 0 ? cellHeight : image.lineHeight);
    if (!cell.isEmpty())
        painter.fillRect(cell, background);
    if (!image.pixels.isNull())
        painter.drawImage(QPoint(x, y) + image.offset, image.pixels);
}

void TextImages::DrawThroughLayer(QPainter& painter, int x, int y, const QString& text,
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
    QImage layer = ImageWithDpi(area.size(), painter.device()->logicalDpiY());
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

const TextImages::Image& TextImages::ImageFor(const Key& key) {
    auto found = m_images.find(key);
    if (found == m_images.end()) {
        if (m_images.size() >= kImageLimit)
            m_images.clear();
        found = m_images.emplace(key, Render(key)).first;
    }
    return found->second;
}

TextImages::Image TextImages::Render(const Key& key) const {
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
    Image image{QImage(), QPoint(), advance, metrics.height()};
    const QRect painted = PaintedRect(canvas, key.scale);
    if (!painted.isEmpty()) {
        image.pixels = canvas.copy(painted);
        image.pixels.setDevicePixelRatio(key.scale);
        image.offset = QPoint(painted.x() / key.scale - margin, painted.y() / key.scale - margin);
    }
    return image;
}
