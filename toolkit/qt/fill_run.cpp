#include "toolkit/qt/fill_run.h"

#include <QColor>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace {

// A run of fewer fills costs less drawn than looked up.
constexpr std::size_t kFewFills = 8;
// The runs kept: a few windows' backgrounds, in at most this many bytes of
// images all told; a larger run is drawn fill by fill.
constexpr std::size_t kLayerLimit = 8;
constexpr qsizetype kLayerBytes = 1024 * 1024;

struct Layer {
    std::vector<FillRun::Fill> fills;
    int scale;
    QImage::Format format;
    QPoint origin; // of the image, in logical pixels
    QImage image;  // null for a run that leaves gaps, drawn fill by fill
};

// The runs seen lately, the latest first.
std::deque<Layer>& Layers() {
    static auto* const layers = new std::deque<Layer>;
    return *layers;
}

qsizetype LayerBytes() {
    qsizetype bytes = 0;
    for (const Layer& layer : Layers())
        bytes += layer.image.sizeInBytes();
    return bytes;
}

void DrawEach(QPainter& painter, const std::vector<FillRun::Fill>& fills) {
    for (const FillRun::Fill& fill : fills)
        painter.fillRect(fill.rect, QColor::fromRgb(fill.color));
}

// The image of the run, or a null one when the fills leave part of their
// bounding rectangle bare or the image would take more than all the kept
// ones may.
QImage Render(const std::vector<FillRun::Fill>& fills, int scale, QImage::Format format,
              QPoint* origin) {
    QRegion covered;
    for (const FillRun::Fill& fill : fills)
        covered += fill.rect;
    const QRect bounds = covered.boundingRect();
    *origin = bounds.topLeft();
    if (covered.rectCount() != 1)
        return QImage();
    QImage image(bounds.size() * scale, format);
    if (image.sizeInBytes() > kLayerBytes)
        return QImage();
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.translate(-bounds.topLeft());
    DrawEach(painter, fills);
    return image;
}

const Layer& LayerFor(std::vector<FillRun::Fill>& fills, int scale, QImage::Format format) {
    std::deque<Layer>& layers = Layers();
    const auto found = std::find_if(layers.begin(), layers.end(), [&](const Layer& layer) {
        return layer.scale == scale && layer.format == format && layer.fills == fills;
    });
    if (found != layers.end()) {
        if (found != layers.begin())
            std::rotate(layers.begin(), found, found + 1);
        return layers.front();
    }
    Layer layer{std::move(fills), scale, format, QPoint(), QImage()};
    layer.image = Render(layer.fills, scale, format, &layer.origin);
    layers.push_front(std::move(layer));
    while (layers.size() > kLayerLimit || LayerBytes() > kLayerBytes)
        layers.pop_back();
    return layers.front();
}

} // namespace

void FillRun::Flush(QPainter& painter, const PaintDevice& device) {
    const int scale = m_fills.size() < kFewFills ? 0 : device.copyScale;
    if (scale == 0) {
        DrawEach(painter, m_fills);
    } else {
        const Layer& layer = LayerFor(m_fills, scale, device.format);
        if (layer.image.isNull())
            DrawEach(painter, layer.fills);
        else
            painter.drawImage(layer.origin, layer.image);
    }
    m_fills.clear();
}
