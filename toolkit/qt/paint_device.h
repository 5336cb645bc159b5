#pragma once
// What drawing from images made ahead needs to know of a painter: how its
// logical pixels fall on the device's, and the device's own pixels. Images
// of text and of fills are made once in the device's pixel format and scale
// and from then on copied; a copy gives the pixels drawing would have given
// while the painter moves by whole device pixels, scales by a whole number,
// draws opaque over what is there, and paints on an image of a format whose
// opaque pixels a copy keeps. The painter is read once, as it is set up
// for drawing.

#include <QImage>

class QPainter;

struct PaintDevice {
    int dpi = 0; // the device's, which sizes a font given in points
    // The device pixels per logical pixel when the painter only moves by
    // whole device pixels and scales by a whole number; 0 otherwise.
    int wholeScale = 0;
    // The same for copies of images made ahead in the device's format, 0
    // when a copy would not give the pixels drawing gives: a painter
    // turned, scaled by a fraction, translucent or composing other than
    // over, or a device that such images are not made for.
    int copyScale = 0;
    // The format of the image painted on, when copyScale is not 0.
    QImage::Format format = QImage::Format_Invalid;
};

PaintDevice DeviceOf(const QPainter& painter);
