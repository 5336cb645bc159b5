#include "toolkit/qt/paint_device.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

int WholeScale(const QTransform& transform) {
    const qreal scale = transform.m11();
    if (transform.type() > QTransform::TxScale || transform.m22() != scale || scale < 1 ||
        scale != std::floor(scale) || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return 0;
    return static_cast<int>(scale);
}

// The image the painter paints on, a widget's painter on its backing
// store's; null for another device or a format whose pixels a copy might
// change.
const QImage* CopiedImage(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* pixels = engine ? engine->paintDevice() : nullptr;
    if (!pixels || pixels->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(pixels);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB16:
        return image;
    default:
        return nullptr;
    }
}

// Where the painter may paint on the image, in its pixels: within the
// clip of the painting the system set and the painter's own.
std::vector<QRect> DeviceClip(const QPainter& painter, const QImage& image) {
    QRegion clip = painter.paintEngine()->systemClip();
    if (clip.isEmpty())
        clip = image.rect();
    else
        clip &= image.rect();
    if (painter.hasClipping())
        clip &= painter.deviceTransform().map(painter.clipRegion());
    return std::vector<QRect>(clip.begin(), clip.end());
}

// One row of pixels. The rows of text and lines are short, where a call of
// memcpy for each costs more than the copy: they go in pieces of a fixed
// size, the last one overlapping the one before.
inline void CopyRow(uchar* to, const uchar* from, std::size_t bytes) {
    constexpr std::size_t kPiece = 32;
    if (bytes >= kPiece) {
        std::size_t done = 0;
        for (; done + kPiece <= bytes; done += kPiece)
            std::memcpy(to + done, from + done, kPiece);
        if (done < bytes)
            std::memcpy(to + bytes - kPiece, from + bytes - kPiece, kPiece);
    } else if (bytes >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + bytes - 16, from + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + bytes - 4, from + bytes - 4, 4);
    } else if (bytes > 0) {
        std::memcpy(to, from, 2); // one pixel of a 16-bit image
    }
}

} // namespace

PaintDevice DeviceOf(const QPainter& painter) {
    PaintDevice device;
    const QTransform& transform = painter.deviceTransform();
    device.wholeScale = WholeScale(transform);
    const bool plain = painter.opacity() == 1.0 &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    const QImage* image = plain && device.wholeScale != 0 ? CopiedImage(painter) : nullptr;
    if (!image)
        return device;
    device.copyScale = device.wholeScale;
    device.format = image->format();
    // The pixels the painter paints into; reading them does not detach the
    // image from them.
    device.bits = const_cast<uchar*>(image->constBits());
    device.bytesPerLine = image->bytesPerLine();
    device.bytesPerPixel = image->depth() / 8;
    device.clip = DeviceClip(painter, *image);
    device.origin = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    return device;
}

RowImage::RowImage(const QImage& image) : m_width(image.width()) {
    m_rowOf.resize(static_cast<std::size_t>(image.height()));
    const auto rowBytes = static_cast<std::size_t>(image.width()) * (image.depth() / 8);
    std::vector<int> distinct; // rows of the image, each unlike those before it
    for (int y = 0; y < image.height(); ++y) {
        const auto same = std::find_if(distinct.begin(), distinct.end(), [&](int earlier) {
            return std::memcmp(image.constScanLine(earlier), image.constScanLine(y), rowBytes) == 0;
        });
        m_rowOf[static_cast<std::size_t>(y)] = static_cast<int>(same - distinct.begin());
        if (same == distinct.end())
            distinct.push_back(y);
    }
    m_rows = QImage(image.width(), static_cast<int>(distinct.size()), image.format());
    for (std::size_t i = 0; i < distinct.size(); ++i)
        std::memcpy(m_rows.scanLine(static_cast<int>(i)), image.constScanLine(distinct[i]),
                    rowBytes);
    m_first = m_rows.constBits();
    m_bytesPerLine = m_rows.bytesPerLine();
}

qsizetype RowImage::Bytes() const {
    return m_rows.sizeInBytes() + static_cast<qsizetype>(m_rowOf.size() * sizeof(int));
}

void RowImage::CopyOnto(const PaintDevice& device, QPoint at) const {
    const int left = at.x() * device.copyScale + device.origin.x();
    const int top = at.y() * device.copyScale + device.origin.y();
    const int bytes = device.bytesPerPixel;
    for (const QRect& clip : device.clip) {
        // The part of the image inside this rectangle of the clip.
        const int x0 = std::max(left, clip.left());
        const int x1 = std::min(left + m_width, clip.right() + 1);
        const int y0 = std::max(top, clip.top());
        const int y1 = std::min(top + Height(), clip.bottom() + 1);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const auto rowBytes = static_cast<std::size_t>(x1 - x0) * bytes;
        const qsizetype skip = static_cast<qsizetype>(x0 - left) * bytes;
        uchar* to = device.bits + y0 * device.bytesPerLine + static_cast<qsizetype>(x0) * bytes;
        for (int y = y0; y < y1; ++y, to += device.bytesPerLine) {
            const uchar* from =
                m_first + m_rowOf[static_cast<std::size_t>(y - top)] * m_bytesPerLine + skip;
            if (rowBytes > 256)
                std::memcpy(to, from, rowBytes);
            else
                CopyRow(to, from, rowBytes);
        }
    }
}
