#include "toolkit/qt/paint_device.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace {

int WholeScale(const QTransform& transform) {
    const qreal scale = transform.m11();
    if (transform.type() > QTransform::TxScale || transform.m22() != scale || scale < 1 ||
        scale != std::floor(scale) || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return 0;
    return static_cast<int>(scale);
}

// The format of the image the painter paints on, a widget's painter on its
// backing store's; Format_Invalid for another device or a format whose
// pixels a copy might change.
QImage::Format CopiedFormat(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* pixels = engine ? engine->paintDevice() : nullptr;
    if (!pixels || pixels->devType() != QInternal::Image)
        return QImage::Format_Invalid;
    switch (const QImage::Format format = static_cast<const QImage*>(pixels)->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB16:
        return format;
    default:
        return QImage::Format_Invalid;
    }
}

} // namespace

PaintDevice DeviceOf(const QPainter& painter) {
    PaintDevice device;
    device.dpi = painter.device()->logicalDpiY();
    device.wholeScale = WholeScale(painter.deviceTransform());
    const bool plain = painter.opacity() == 1.0 &&
                       painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    device.format = plain ? CopiedFormat(painter) : QImage::Format_Invalid;
    if (device.format != QImage::Format_Invalid)
        device.copyScale = device.wholeScale;
    return device;
}
