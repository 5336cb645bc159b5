#pragma once
// What drawing from images made ahead needs to know of a painter: how its
// logical pixels fall on the device's, and the device's own pixels. Images
// of text and of fills are made once in the device's pixel format and scale
// and from then on copied; a copy gives the pixels drawing would have given
// while the painter moves by whole device pixels, scales by a whole number,
// draws opaque over what is there, and paints on an image of a format whose
// opaque pixels a copy keeps. Such a copy needs no painter at all: it goes
// row by row straight into the image the painter paints on, within the
// painter's clip, as the painter itself would copy the rows. The painter is
// read once, as it is set up for drawing, and stays so.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

class QPainter;

struct PaintDevice {
    // The device pixels per logical pixel when the painter only moves by
    // whole device pixels and scales by a whole number; 0 otherwise.
    int wholeScale = 0;
    // The same for copies of images made ahead in the device's format, 0
    // when a copy would not give the pixels drawing gives: a painter
    // turned, scaled by a fraction, translucent or composing other than
    // over, or a device that such images are not made for.
    int copyScale = 0;
    // The image painted on, when copyScale is not 0: its format, its pixels
    // and where the painter may paint on them.
    QImage::Format format = QImage::Format_Invalid;
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int bytesPerPixel = 0;
    std::vector<QRect> clip; // device pixels
    QPoint origin;           // the painter's origin, in device pixels
};

PaintDevice DeviceOf(const QPainter& painter);

// An opaque image made in a device's format, kept as its distinct rows: the
// rows of a background repeat, and a copy from a few rows reads little.
class RowImage {
  public:
    RowImage() = default;
    explicit RowImage(const QImage& image);

    int Width() const { return m_width; }
    int Height() const { return static_cast<int>(m_rowOf.size()); }
    // What the image takes, in bytes.
    qsizetype Bytes() const;
    // Copies the image onto the device at its copyScale, the image's top
    // left corner at the logical point.
    void CopyOnto(const PaintDevice& device, QPoint at) const;

  private:
    QImage m_rows;            // the distinct rows, never changed
    std::vector<int> m_rowOf; // for each row of the image, the one of m_rows it is
    // Read from m_rows once, not with a call for every copy.
    const uchar* m_first = nullptr;
    qsizetype m_bytesPerLine = 0;
    int m_width = 0;
};
