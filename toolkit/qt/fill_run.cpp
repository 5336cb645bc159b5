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
constexpr std::size_t kFewFills = 4;
// The runs kept: a few windows' backgrounds, in at most this many bytes of
// images all told; a larger run is drawn fill by fill.
constexpr std::size_t kLayerLimit = 8;
constexpr qsizetype kLayerBytes = 1024 * 1024;

// One rectangle of the area a run covers, as its fills leave it.
struct Piece {
    QPoint at; // logical pixels
    RowImage image;
};

struct Layer {
    std::vector<FillRun::Fill> fills;
    int scale;
    QImage::Format format;
    // Empty for a run that is drawn fill by fill: one whose area falls into
    // more rectangles than it has fills, or whose images would take more
    // than all the kept ones may.
    std::vector<Piece> pieces;
    qsizetype bytes = 0;
};

// The runs seen lately, the latest first.
std::deque<Layer>& Layers() {
    static auto* const layers = new std::deque<Layer>;
    return *layers;
}

qsizetype LayerBytes() {
    qsizetype bytes = 0;
    for (const Layer& layer : Layers())
        bytes += layer.bytes;
    return bytes;
}

void DrawEach(QPainter& painter, const std::vector<FillRun::Fill>& fills) {
    for (const FillRun::Fill& fill : fills)
        painter.fillRect(fill.rect, QColor::fromRgb(fill.color));
}

void Render(Layer& layer) {
    QRegion covered;
    for (const FillRun::Fill& fill : layer.fills)
        covered += fill.rect;
    if (static_cast<std::size_t>(covered.rectCount()) > layer.fills.size())
        return;
    std::vector<Piece> pieces;
    qsizetype bytes = 0;
    for (const QRect& rect : covered) {
        QImage image(rect.size() * layer.scale, layer.format);
        image.setDevicePixelRatio(layer.scale);
        QPainter painter(&image);
        painter.translate(-rect.topLeft());
        DrawEach(painter, layer.fills);
        painter.end();
        RowImage rows(image);
        bytes += rows.Bytes();
        pieces.push_back({rect.topLeft(), std::move(rows)});
    }
    if (bytes > kLayerBytes)
        return;
    layer.pieces = std::move(pieces);
    layer.bytes = bytes;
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
    Layer layer{std::move(fills), scale, format, {}, 0};
    Render(layer);
    layers.push_front(std::move(layer));
    while (layers.size() > kLayerLimit || LayerBytes() > kLayerBytes)
        layers.pop_back();
    return layers.front();
}

} // namespace

void FillRun::Flush(QPainter& painter, const PaintDevice& device) {
    if (m_fills.size() < kFewFills || device.copyScale == 0) {
        DrawEach(painter, m_fills);
    } else {
        const Layer& layer = LayerFor(m_fills, device.copyScale, device.format);
        if (layer.pieces.empty())
            DrawEach(painter, layer.fills);
        for (const Piece& piece : layer.pieces)
            piece.image.CopyOnto(device, piece.at);
    }
    m_fills.clear();
}
