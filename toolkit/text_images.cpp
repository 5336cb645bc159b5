#include "toolkit/text_images.h"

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
        // Turned or stretched by a fraction: drawn as it comes.
        const QString string = QString::fromStdString(text);
        painter.setFont(m_font);
        const QFontMetrics metrics = painter.fontMetrics();
        const int height = cellHeight > 0 ? cellHeight : metrics.height();
        painter.fillRect(QRect(x, y, Advance(metrics, string), height), background);
        painter.setPen(textColor);
        painter.drawText(QPoint(x, y + metrics.ascent()), string);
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
