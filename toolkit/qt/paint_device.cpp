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
QRegion DeviceClip(const QPainter& painter, const QImage& image) {
    QRegion clip = painter.paintEngine()->systemClip();
    if (clip.isEmpty())
        clip = image.rect();
    else
        clip &= image.rect();
    if (painter.hasClipping())
        clip &= painter.deviceTransform().map(painter.clipRegion());
    return clip;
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

// Copies the rows of a width x height image that fall inside the clip, row
// giving the pixels of each of its rows.
template <typename Row>
void CopyRows(const PaintDevice& device, QPoint at, int width, int height, Row&& row) {
    const QRect target(at * device.copyScale + device.origin, QSize(width, height));
    const int bytes = device.bytesPerPixel;
    for (const QRect& clip : device.clip) {
        const QRect visible = target & clip;
        if (visible.isEmpty())
            continue;
        const auto rowBytes = static_cast<std::size_t>(visible.width()) * bytes;
        const qsizetype skip = static_cast<qsizetype>(visible.left() - target.left()) * bytes;
        uchar* to = device.bits + visible.top() * device.bytesPerLine +
                    static_cast<qsizetype>(visible.left()) * bytes;
        for (int y = visible.top(); y <= visible.bottom(); ++y, to += device.bytesPerLine) {
            const uchar* from = row(y - target.top()) + skip;
            if (rowBytes > 256)
                std::memcpy(to, from, rowBytes);
            else
                CopyRow(to, from, rowBytes);
        }
    }
}

} // namespace

PaintDevice DeviceOf(const QPainter& painter) {
    PaintDevice device;
    device.dpi = painter.device()->logicalDpiY();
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

RowImage RowImage::Of(const QImage& image) {
    RowImage kept;
    kept.rowOf.resize(static_cast<std::size_t>(image.height()));
    const auto rowBytes = static_cast<std::size_t>(image.width()) * (image.depth() / 8);
    std::vector<int> distinct; // rows of the image, each unlike those before it
    for (int y = 0; y < image.height(); ++y) {
        const auto same = std::find_if(distinct.begin(), distinct.end(), [&](int earlier) {
            return std::memcmp(image.constScanLine(earlier), image.constScanLine(y), rowBytes) == 0;
        });
        kept.rowOf[static_cast<std::size_t>(y)] = static_cast<int>(same - distinct.begin());
        if (same == distinct.end())
            distinct.push_back(y);
    }
    kept.rows = QImage(image.width(), static_cast<int>(distinct.size()), image.format());
    for (std::size_t i = 0; i < distinct.size(); ++i)
        std::memcpy(kept.rows.scanLine(static_cast<int>(i)), image.constScanLine(distinct[i]),
                    rowBytes);
    return kept;
}

void CopyOnto(const PaintDevice& device, QPoint at, const QImage& image) {
    CopyRows(device, at, image.width(), image.height(),
             [&](int y) { return image.constScanLine(y); });
}

void CopyOnto(const PaintDevice& device, QPoint at, const RowImage& image) {
    CopyRows(device, at, image.Width(), image.Height(), [&](int y) {
        return image.rows.constScanLine(image.rowOf[static_cast<std::size_t>(y)]);
    });
}
