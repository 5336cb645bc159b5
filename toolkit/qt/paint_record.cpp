/*
 * Keeps the drawing of one painting as a list of operations, which can be drawn again through a
 * painter or compared with another painting's list to find the area that differs. Restart empties
 * the list and Place sets the origin and clip the operations are drawn with; both come before
 * replaying or comparing. The operations' coordinates are relative to that origin, while the
 * regions passed in and out are not.
 */
#include "toolkit/qt/paint_record.h"

#include "toolkit/qt/fill_run.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <cmath>

void PaintRecord::Restart(qreal devicePixelRatio, int dpi) {
    m_bPlaced = false;
    // A ratio of 2.0 gives 2; 1.5 gives 0, and text then counts as reaching the whole clip.
    m_nScale = devicePixelRatio >= 1 && devicePixelRatio == std::floor(devicePixelRatio)
                   ? static_cast<int>(devicePixelRatio)
                   : 0;
    m_nDpi = dpi;
    m_operations.clear();
}

void PaintRecord::Place(QPoint origin, QRect clip) {
    m_origin = origin;
    m_clip = clip;
    m_bPlaced = true;
}

void PaintRecord::Fill(const QRect& rect, QRgb color) {
    m_operations.push_back({.kind = Operation::Kind::Fill, .bounds = rect, .color = color});
}

void PaintRecord::Text(const std::shared_ptr<TextImages>& text, int x, int y,
                       std::string_view string, QRgb textColor, QRgb background, int cellHeight,
                       const QRect& opaque) {
    // The bounds stay null until Bounds is asked for them. The string is copied because the
    // caller's view may not outlive the call.
    m_operations.push_back({.kind = Operation::Kind::Text,
                            .color = textColor,
                            .background = background,
                            .from = QPoint(x, y),
                            .opaque = opaque,
                            .text = text,
                            .string = std::string(string),
                            .cellHeight = cellHeight});
}

void PaintRecord::Line(QPoint from, QPoint to, QRgb color) {
    // The margin of one keeps both ends inside whichever way the line runs: (2,5) to (10,5) gives
    // columns 1 to 11 and rows 4 to 6.
    m_operations.push_back({.kind = Operation::Kind::Line,
                            .bounds = QRect(from, to).normalized().adjusted(-1, -1, 1, 1),
                            .color = color,
                            .from = from,
                            .to = to});
}

// Text images are compared by pointer, so the same string drawn from two different objects counts
// as a difference.
bool PaintRecord::Operation::SameAs(const Operation& other) const {
    // The bounds of text follow from the rest.
    return kind == other.kind && (kind == Kind::Text || bounds == other.bounds) &&
           color == other.color && background == other.background && from == other.from &&
           to == other.to && opaque == other.opaque && text == other.text &&
           string == other.string && cellHeight == other.cellHeight;
}

// Measures text on first use and keeps the result in the operation. It depends on the scale, the
// dpi and the clip, so these must not change under operations already measured.
const QRect& PaintRecord::Bounds(const Operation& operation) const {
    if (operation.kind == Operation::Kind::Text && operation.bounds.isNull()) {
        // Where text is not drawn from images made ahead, its reach is not
        // known before it is drawn: all of the painting's.
        const TextImages& text = *operation.text;
        operation.bounds =
            m_nScale > 0
                ? operation.text->Extent(operation.from.x(), operation.from.y(), operation.string,
                                         operation.color, operation.cellHeight, m_nScale,
                                         text.SizedInPoints() ? m_nDpi : 0) |
                      operation.opaque
                : m_clip;
    }
    return operation.bounds;
}

// Leaves the painter moved, clipped and with other hints, so a caller that needs its old state has
// to save it.
void PaintRecord::Replay(QPainter& painter, const QRegion& region) const {
    painter.translate(m_origin);
    painter.setClipRect(m_clip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    // Read only after the translation and the clip are set, since both go into the result.
    const PaintDevice device = DeviceOf(painter);
    const int dpi = painter.device()->logicalDpiY();
    const QRegion reached = region.translated(-m_origin) & m_clip;
    // When the region covers the whole clip, the test in the loop is skipped and no text needs
    // measuring.
    const bool whole = (QRegion(m_clip) - reached).isEmpty();
    // Drawn as the device context draws: fills gathered until other drawing.
    FillRun fills;
    for (const Operation& operation : m_operations) {
        // What lies outside the region would be clipped away anyway.
        if (!whole && !reached.intersects(Bounds(operation)))
            continue;
        if (operation.kind == Operation::Kind::Fill) {
            fills.Add(operation.bounds, operation.color);
            continue;
        }
        // Earlier fills have to go down first, or they would cover this text or line.
        if (!fills.IsEmpty())
            fills.Flush(painter, device);
        if (operation.kind == Operation::Kind::Text) {
            operation.text->Draw(painter, device, operation.text->SizedInPoints() ? dpi : 0,
                                 operation.from.x(), operation.from.y(), operation.string,
                                 operation.color, operation.background, operation.cellHeight,
                                 operation.opaque.isEmpty() ? nullptr : &operation.opaque);
        } else {
            painter.setPen(QPen(QColor::fromRgb(operation.color), 1));
            painter.drawLine(operation.from, operation.to);
        }
    }
    if (!fills.IsEmpty())
        fills.Flush(painter, device);
}

// A pixel's colour comes from the operations that touch it, in their order.
// Operations that the two paintings share at their start and at their end
// are the same for every pixel; in between, where both hold as many, a
// pixel that no differing pair touches has the same operations in both.
QRegion PaintRecord::ChangedSince(const PaintRecord& before) const {
    if (!m_bPlaced || !before.m_bPlaced || m_origin != before.m_origin || m_clip != before.m_clip ||
        m_nScale != before.m_nScale || m_nDpi != before.m_nDpi)
        return QRegion(Reach()) | before.Reach();
    const std::vector<Operation>& now = m_operations;
    const std::vector<Operation>& then = before.m_operations;
    std::size_t start = 0;
    while (start < now.size() && start < then.size() && now[start].SameAs(then[start]))
        ++start;
    std::size_t nowEnd = now.size(), thenEnd = then.size();
    // Stopping at start keeps an operation out of both shared parts: for A A against A, start is 1
    // and the second A is left as the difference.
    while (nowEnd > start && thenEnd > start && now[nowEnd - 1].SameAs(then[thenEnd - 1])) {
        --nowEnd;
        --thenEnd;
    }
    QRegion changed;
    if (nowEnd - start == thenEnd - start) {
        for (std::size_t i = start; i < nowEnd; ++i) {
            if (now[i].SameAs(then[i]))
                continue;
            // Both places count: the old drawing has to go and the new one has to appear.
            changed += Bounds(now[i]);
            changed += before.Bounds(then[i]);
        }
    } else {
        // Pairs no longer line up, so everything left in between counts. For A N B against A B,
        // that is N alone.
        for (std::size_t i = start; i < nowEnd; ++i)
            changed += Bounds(now[i]);
        for (std::size_t i = start; i < thenEnd; ++i)
            changed += before.Bounds(then[i]);
    }
    return changed.translated(m_origin) & Reach();
}
