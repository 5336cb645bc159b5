#pragma once
// Solid fills gathered in the order they are asked for and drawn together.
// A window paints the same background of many fills on every painting (a
// board's fill and its grid lines, a sunken edge), and QPainter fills a
// narrow rectangle row by row, a call for each row. A run of fills is drawn
// the first time into images of the device's pixels, one for each
// rectangle of the area the run covers, which are kept; from then on the
// same run is copied from them. The fills are opaque, so the copies give
// the pixels the fills give one by one, under any clip.

#include "toolkit/qt/paint_device.h"

#include <QRect>
#include <QRgb>
#include <vector>

class QPainter;

class FillRun {
  public:
    struct Fill {
        QRect rect; // logical pixels
        QRgb color;
        friend bool operator==(const Fill&, const Fill&) = default;
    };

    void Add(const QRect& rect, QRgb color) { m_fills.push_back({rect, color}); }
    bool IsEmpty() const { return m_fills.empty(); }
    // Draws the fills gathered, in their order, and starts a new run.
    void Flush(QPainter& painter, const PaintDevice& device);

  private:
    std::vector<Fill> m_fills;
};
