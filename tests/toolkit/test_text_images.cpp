// Text drawn from images made once gives the pixels of text drawn straight
// with the same font: in every colour and at every device pixel ratio it
// is asked for, through one font used again and again, and on a 16-bit
// surface, where unantialiased glyphs drawn straight come out garbled.
#include "toolkit/constants.h"
#include "toolkit/dc.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kCanvas = qRgb(100, 100, 100);
constexpr QSize kSize(96, 48);

QImage Canvas(QImage::Format format, int ratio) {
    QImage image(kSize * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgb(kCanvas));
    return image;
}

QImage DrawnThroughDc(CFont& font, COLORREF color, const char* text, int ratio,
                      QImage::Format format = QImage::Format_RGB32) {
    QImage image = Canvas(format, ratio);
    QPainter painter(&image);
    CDC dc(&painter);
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(0, 0, 80));
    dc.SetTextColor(color);
    dc.TextOut(12, 8, text, static_cast<int>(std::strlen(text)));
    return image;
}

// The same text in the same font, filled and drawn by QPainter itself.
QImage DrawnStraight(const QFont& font, int cellHeight, COLORREF color, const char* text,
                     int ratio) {
    QImage image = Canvas(QImage::Format_RGB32, ratio);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString string = QString::fromUtf8(text);
    const int advance = string.size() == 1 ? metrics.horizontalAdvance(string.front())
                                           : metrics.horizontalAdvance(string);
    painter.fillRect(QRect(12, 8, advance, cellHeight), QColor(0, 0, 80));
    painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    painter.drawText(QPoint(12, 8 + metrics.ascent()), string);
    return image;
}

int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The character 8 with its corner at (12, 8) on a dark blue cell, and on
// an opaque rectangle if one is given: drawn by QPainter itself or through
// a device context.
void DrawEight(QPainter& painter, CFont& font, int cellHeight, COLORREF color, const CRect* box,
               bool straight) {
    if (straight) {
        painter.setFont(static_cast<HFONT>(font)->Font());
        const QFontMetrics metrics = painter.fontMetrics();
        if (box)
            painter.fillRect(QRect(box->left, box->top, box->Width(), box->Height()),
                             QColor(0, 0, 80));
        painter.fillRect(QRect(12, 8, metrics.horizontalAdvance(QChar('8')), cellHeight),
                         QColor(0, 0, 80));
        painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        painter.drawText(QPoint(12, 8 + metrics.ascent()), QStringLiteral("8"));
        return;
    }
    CDC dc(&painter);
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(0, 0, 80));
    dc.SetTextColor(color);
    if (box)
        dc.ExtTextOut(12, 8, ETO_OPAQUE, box, "8", 1, nullptr);
    else
        dc.TextOut(12, 8, "8", 1);
}

struct Drawing {
    COLORREF color;
    const char* text;
    int ratio;
};

// One font drawn in turn in the ways a window mixes: another colour, the
// same character again, another device pixel ratio, a longer string, an
// italic overhang, a character with no pixels.
TEST(TextImages, EachDrawingMatchesTextDrawnStraight) {
    const Drawing drawings[] = {
        {RGB(255, 0, 0), "7", 1},    {RGB(0, 255, 0), "7", 1}, {RGB(255, 0, 0), "7", 1},
        {RGB(255, 0, 0), "7", 2},    {RGB(0, 255, 0), "7", 2}, {RGB(204, 128, 0), "42", 1},
        {RGB(204, 128, 0), "42", 2}, {RGB(0, 0, 255), " ", 1}, {RGB(0, 0, 255), "", 1},
    };
    for (bool italic : {false, true}) {
        CFont font;
        ASSERT_TRUE(font.Attach(
            CreateFontA(26, 20, 0, 0, FW_NORMAL, italic ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, "Arial")));
        const QFont& qfont = static_cast<HFONT>(font)->Font();
        for (const Drawing& d : drawings) {
            EXPECT_EQ(DifferingPixels(DrawnThroughDc(font, d.color, d.text, d.ratio),
                                      DrawnStraight(qfont, 26, d.color, d.text, d.ratio)),
                      0)
                << (italic ? "italic " : "upright ") << '"' << d.text << "\" at ratio " << d.ratio;
        }
    }
}

// Text on an opaque rectangle, which it lies in, holds it or overlaps, as
// QPainter draws it: the rectangle and the character cell filled, the glyph
// drawn; on surfaces of each depth, at each device pixel ratio and under a
// clip of two rectangles, the first time and again.
TEST(TextImages, TextOnAnOpaqueRectangleMatchesItDrawnStraight) {
    CFont font;
    ASSERT_TRUE(font.Attach(CreateFontA(20, 0, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Arial")));
    const CRect boxes[] = {CRect(9, 6, 40, 32), CRect(13, 10, 18, 20), CRect(4, 4, 20, 16)};
    const QRegion clips[] = {QRegion(), QRegion(0, 0, 22, 48) + QRegion(30, 20, 60, 8)};
    auto draw = [&](QImage::Format format, int ratio, const CRect& box, const QRegion& clip,
                    bool straight) {
        QImage image = Canvas(format, ratio);
        QPainter painter(&image);
        if (!clip.isEmpty())
            painter.setClipRegion(clip);
        DrawEight(painter, font, 20, RGB(255, 255, 0), &box, straight);
        return image;
    };
    for (int turn = 0; turn < 2; ++turn)
        for (int ratio : {1, 2})
            for (std::size_t b = 0; b < std::size(boxes); ++b)
                for (std::size_t c = 0; c < std::size(clips); ++c) {
                    const QImage straight =
                        draw(QImage::Format_RGB32, ratio, boxes[b], clips[c], true);
                    EXPECT_EQ(
                        DifferingPixels(
                            draw(QImage::Format_RGB32, ratio, boxes[b], clips[c], false), straight),
                        0)
                        << "box " << b << ", clip " << c << ", ratio " << ratio;
                    EXPECT_EQ(DifferingPixels(
                                  draw(QImage::Format_RGB16, ratio, boxes[b], clips[c], false),
                                  straight.convertToFormat(QImage::Format_RGB16)),
                              0)
                        << "16 bits, box " << b << ", clip " << c << ", ratio " << ratio;
                }
}

// On a 16-bit surface the text has the pixels it has on a 32-bit one, in
// that surface's colours.
TEST(TextImages, SixteenBitSurfaceShowsTheSameGlyphs) {
    CFont font;
    ASSERT_TRUE(font.Attach(CreateFontA(26, 20, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Arial")));
    for (int ratio : {1, 2}) {
        for (const char* text : {"5", "8", "123"}) {
            const QImage deep = DrawnThroughDc(font, RGB(255, 255, 0), text, ratio)
                                    .convertToFormat(QImage::Format_RGB16);
            const QImage shallow =
                DrawnThroughDc(font, RGB(255, 255, 0), text, ratio, QImage::Format_RGB16);
            EXPECT_EQ(DifferingPixels(shallow, deep), 0) << '"' << text << "\" at ratio " << ratio;
        }
    }
}

// A painter turned or scaled by a fraction cannot place an image made ahead
// on whole pixels; the text still has the pixels drawn straight give, on a
// 32-bit surface and in the colours of a 16-bit one.
TEST(TextImages, TurnedOrFractionallyScaledTextMatchesTextDrawnStraight) {
    CFont font;
    ASSERT_TRUE(font.Attach(CreateFontA(26, 20, 0, 0, FW_NORMAL, 1, 0, 0, 0, 0, 0, 0, 0, "Arial")));
    const QTransform transforms[] = {
        QTransform().translate(60, 0).rotate(90),
        QTransform().scale(1.5, 1.5),
        QTransform().translate(0.5, 0.25).scale(1.25, 1.25),
    };
    auto draw = [&](QImage::Format format, const QTransform& transform, bool straight) {
        QImage image(kSize * 2, format);
        image.fill(QColor::fromRgb(kCanvas));
        QPainter painter(&image);
        painter.setTransform(transform);
        DrawEight(painter, font, 26, RGB(255, 0, 0), nullptr, straight);
        return image;
    };
    for (std::size_t i = 0; i < std::size(transforms); ++i) {
        const QImage straight = draw(QImage::Format_RGB32, transforms[i], true);
        EXPECT_EQ(DifferingPixels(draw(QImage::Format_RGB32, transforms[i], false), straight), 0)
            << "transform " << i;
        EXPECT_EQ(DifferingPixels(draw(QImage::Format_RGB16, transforms[i], false),
                                  straight.convertToFormat(QImage::Format_RGB16)),
                  0)
            << "transform " << i << " on 16 bits";
    }
}

} // namespace
