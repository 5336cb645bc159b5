// A run of fills gives the pixels of the same fills drawn one by one: the
// first time and again from its kept images, for a run that covers its
// bounding rectangle and one that leaves gaps, on 32- and 16-bit images, at
// two device pixels per pixel, moved, under a clip of several rectangles
// and under a painter scaled by a fraction.
#include "toolkit/qt/fill_run.h"

#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Fills = std::vector<FillRun::Fill>;

// A board in small: a fill, its outline and lines across and down, with
// some drawn twice over.
Fills Board() {
    Fills fills = {{QRect(0, 0, 40, 30), qRgb(64, 64, 64)}};
    for (int at : {0, 13, 14, 27, 39})
        fills.push_back({QRect(at, 0, 1, 30), qRgb(0, 0, 0)});
    for (int at : {0, 9, 10, 29})
        fills.push_back({QRect(0, at, 40, 1), qRgb(0, 0, 0)});
    fills.push_back({QRect(14, 10, 12, 5), qRgb(255, 0, 0)});
    return fills;
}

// A frame two pixels deep, which leaves its middle bare.
Fills Frame() {
    return {{QRect(2, 2, 35, 1), qRgb(160, 160, 160)},  {QRect(2, 2, 1, 25), qRgb(160, 160, 160)},
            {QRect(2, 27, 36, 1), qRgb(255, 255, 255)}, {QRect(37, 2, 1, 26), qRgb(255, 255, 255)},
            {QRect(3, 3, 33, 1), qRgb(105, 105, 105)},  {QRect(3, 3, 1, 23), qRgb(105, 105, 105)},
            {QRect(3, 26, 34, 1), qRgb(227, 227, 227)}, {QRect(36, 3, 1, 24), qRgb(227, 227, 227)}};
}

// A canvas whose every pixel differs from its neighbours', so that a pixel
// painted where it should not be shows.
QImage Canvas(QImage::Format format, int ratio) {
    QImage image(QSize(48, 40) * ratio, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, (x + y) % 256));
    image.setDevicePixelRatio(ratio);
    return image;
}

struct Setting {
    std::string name;
    QImage::Format format;
    int ratio;
    QPoint origin;
    QRegion clip; // empty for none
    qreal scale = 1;
};

template <typename Draw> QImage Paint(const Setting& setting, Draw&& draw) {
    QImage image = Canvas(setting.format, setting.ratio);
    QPainter painter(&image);
    painter.translate(setting.origin);
    painter.scale(setting.scale, setting.scale);
    if (!setting.clip.isEmpty())
        painter.setClipRegion(setting.clip);
    draw(painter);
    painter.end();
    return image;
}

QImage FilledOneByOne(const Setting& setting, const Fills& fills) {
    return Paint(setting, [&](QPainter& painter) {
        for (const FillRun::Fill& fill : fills)
            painter.fillRect(fill.rect, QColor::fromRgb(fill.color));
    });
}

QImage FilledAsRun(const Setting& setting, const Fills& fills) {
    return Paint(setting, [&](QPainter& painter) {
        FillRun run;
        for (const FillRun::Fill& fill : fills)
            run.Add(fill.rect, fill.color);
        run.Flush(painter, DeviceOf(painter));
        EXPECT_TRUE(run.IsEmpty());
    });
}

TEST(FillRun, GivesThePixelsOfItsFillsDrawnOneByOne) {
    const Setting settings[] = {
        {"32-bit", QImage::Format_RGB32, 1, QPoint(), QRegion()},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, 1, QPoint(), QRegion()},
        {"16-bit", QImage::Format_RGB16, 1, QPoint(), QRegion()},
        {"ratio 2", QImage::Format_RGB32, 2, QPoint(), QRegion()},
        {"moved", QImage::Format_RGB32, 1, QPoint(5, 3), QRegion()},
        {"clipped to two rectangles", QImage::Format_RGB32, 1, QPoint(1, 1),
         QRegion(4, 2, 10, 30) + QRegion(20, 12, 30, 6)},
        {"clipped at ratio 2", QImage::Format_RGB16, 2, QPoint(), QRegion(3, 3, 17, 21)},
        {"scaled by a fraction", QImage::Format_RGB32, 1, QPoint(), QRegion(), 1.25},
    };
    Fills changed = Board();
    changed[3].color = qRgb(0, 255, 0);
    const Fills runs[] = {Board(), Frame(), changed, {Board().front()}};
    for (const Setting& setting : settings) {
        // Each run twice, the second time from what the first kept.
        for (int turn = 0; turn < 2; ++turn) {
            for (std::size_t r = 0; r < std::size(runs); ++r) {
                EXPECT_EQ(FilledAsRun(setting, runs[r]), FilledOneByOne(setting, runs[r]))
                    << setting.name << ", run " << r << ", turn " << turn;
            }
        }
    }
}

} // namespace
