#include "toolkit/gdi_object.h"

#include "toolkit/constants.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

QFont WithPixelSize(QFont font, int pixelSize) {
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

// The largest em size whose ascent + descent still fits the cell height.
int PixelSizeForCellHeight(const QFont& font, int cellHeight) {
    int pixelSize = cellHeight;
    while (pixelSize > 1 && QFontMetrics(WithPixelSize(font, pixelSize)).height() > cellHeight)
        --pixelSize;
    return pixelSize;
}

// Stretches the face horizontally so that its average character width
// comes to the one asked for.
void StretchToAverageWidth(QFont& font, int averageWidth) {
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural <= 0)
        return;
    const int stretch = static_cast<int>(std::lround(100.0 * averageWidth / natural));
    font.setStretch(std::clamp(stretch, 1, 4000));
}

int g_nLiveObjects = 0; // drawing objects made and not yet deleted, stock ones aside

bool MayCreateObject() {
    if (g_nLiveObjects >= kDrawingObjectLimit)
        return false;
    ++g_nLiveObjects;
    return true;
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
    if (!MayCreateObject())
        return nullptr;
    auto* brush = new GdiBrushData;
    brush->color = color;
    return brush;
}

HFONT CreateFontA(int nHeight, int nWidth, int, int, int fnWeight, DWORD fdwItalic,
                  DWORD fdwUnderline, DWORD fdwStrikeOut, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCSTR lpszFace) {
    if (!MayCreateObject())
        return nullptr;
    QFont font = QGuiApplication::font();
    if (lpszFace && *lpszFace)
        font.setFamilies({QString::fromUtf8(lpszFace)});
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(fnWeight > 0 ? fnWeight : FW_NORMAL, 1, 1000)));
    font.setItalic(fdwItalic != 0);
    font.setUnderline(fdwUnderline != 0);
    font.setStrikeOut(fdwStrikeOut != 0);

    if (nHeight > 0)
        font = WithPixelSize(font, PixelSizeForCellHeight(font, nHeight));
    else if (nHeight < 0)
        font = WithPixelSize(font, -nHeight);
    else
        font = WithPixelSize(font, QFontInfo(font).pixelSize());
    if (nWidth > 0)
        StretchToAverageWidth(font, nWidth);

    auto* data = new GdiFontData;
    data->font = font;
    data->cellHeight = nHeight > 0 ? nHeight : QFontMetrics(font).height();
    return data;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    if (!hObject)
        return FALSE;
    if (hObject->stock)
        return TRUE;
    delete hObject;
    --g_nLiveObjects;
    return TRUE;
}

HGDIOBJ GetStockObject(int fnObject) {
    static GdiBrushData* const whiteBrush = [] {
        auto* brush = new GdiBrushData;
        brush->color = RGB(255, 255, 255);
        brush->stock = true;
        return brush;
    }();
    static GdiFontData* const systemFont = [] {
        auto* font = new GdiFontData;
        font->font = QGuiApplication::font();
        font->font.setStyleStrategy(QFont::NoAntialias);
        font->cellHeight = QFontMetrics(font->font).height();
        font->stock = true;
        return font;
    }();
    if (fnObject == WHITE_BRUSH)
        return whiteBrush;
    if (fnObject == SYSTEM_FONT)
        return systemFont;
    return nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

BOOL CGdiObject::DeleteObject() {
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return ::DeleteObject(hObject);
}
