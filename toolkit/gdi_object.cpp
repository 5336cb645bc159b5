#include "toolkit/gdi_object.h"

#include "toolkit/constants.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

QFont WithPixelSize(QFont font, int pixelSize) {
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

int HeightAt(const QFont& font, int pixelSize) {
    return QFontMetrics(WithPixelSize(font, pixelSize)).height();
}

// Where common faces end up for a cell height: their line a little over
// 1.15 em high.
int FirstGuessForCellHeight(int cellHeight) {
    constexpr double kCommonLineHeight = 1.15;
    return std::clamp(static_cast<int>(std::lround(cellHeight / kCommonLineHeight)), 1, cellHeight);
}

// The largest em size, at most the cell height, whose ascent + descent still
// fits the cell height. Every size looked at loads a font of its own, which
// costs far more than the arithmetic, so the search starts at the font's
// own size, the first guess, and walks from there. The next size up is
// only loaded when the face's unrounded line height, which grows with the
// em size, leaves it within a pixel of fitting.
int PixelSizeForCellHeight(const QFont& font, int cellHeight) {
    int pixelSize = font.pixelSize();
    while (pixelSize > 1 && HeightAt(font, pixelSize) > cellHeight)
        --pixelSize;
    while (pixelSize < cellHeight) {
        const qreal lineHeight = QFontMetricsF(WithPixelSize(font, pixelSize)).height();
        const qreal nextLineHeight = lineHeight * (pixelSize + 1) / pixelSize;
        if (nextLineHeight > cellHeight + 1 || HeightAt(font, pixelSize + 1) > cellHeight)
            break;
        ++pixelSize;
    }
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

// A font request as the caller makes it. The board asks for the same few
// fonts on every painting, so each request is matched once and its font,
// loaded and measured, is kept with the images of its text. A request is
// looked up by a view of its face name, without a copy of it.
template <typename Face> struct BasicFontRequest {
    int nHeight, nWidth, weight;
    bool italic, underline, strikeOut;
    double defaultSize; // the application font's, for a request of the default size
    Face face;
};
using FontRequest = BasicFontRequest<std::string>;
using FontRequestView = BasicFontRequest<std::string_view>;

struct FontRequestOrder {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const BasicFontRequest<A>& a, const BasicFontRequest<B>& b) const {
        return Fields(a) < Fields(b);
    }
    template <typename Face> static auto Fields(const BasicFontRequest<Face>& r) {
        return std::tuple(r.nHeight, r.nWidth, r.weight, r.italic, r.underline, r.strikeOut,
                          r.defaultSize, std::string_view(r.face));
    }
};
constexpr std::size_t kMatchedFontLimit = 64;

// The family a face name comes to. A face that is not installed sends Qt
// through its fallback search for every font made in it; the family found
// the first time stands for it from then on. It is looked for with the font
// the request will load first, so that the font loaded by the search is
// that one.
QString ResolvedFamily(const std::string& face, QFont asRequested) {
    static auto* const resolved = new std::map<std::string, QString>;
    auto found = resolved->find(face);
    if (found == resolved->end()) {
        asRequested.setFamilies({QString::fromStdString(face)});
        found = resolved->emplace(face, QFontInfo(asRequested).family()).first;
    }
    return found->second;
}

QFont RequestedFont(const FontRequest& request) {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(static_cast<QFont::Weight>(request.weight));
    font.setItalic(request.italic);
    font.setUnderline(request.underline);
    font.setStrikeOut(request.strikeOut);
    return font;
}

// The em size the request's font is loaded at first: the cell height's
// first guess, the character height, or the application font's.
int FirstPixelSize(const FontRequest& request, const QFont& font) {
    if (request.nHeight > 0)
        return FirstGuessForCellHeight(request.nHeight);
    if (request.nHeight < 0)
        return -request.nHeight;
    return QFontInfo(font).pixelSize();
}

QFont MatchedFont(const FontRequest& request) {
    QFont font = RequestedFont(request);
    font = WithPixelSize(font, FirstPixelSize(request, font));
    if (!request.face.empty())
        font.setFamilies({ResolvedFamily(request.face, font)});
    if (request.nHeight > 0)
        font = WithPixelSize(font, PixelSizeForCellHeight(font, request.nHeight));
    if (request.nWidth > 0)
        StretchToAverageWidth(font, request.nWidth);
    return font;
}

// The fonts matched so far, by request. Held for the whole run, as Qt's own
// font cache is, and never destroyed, so that no font outlives the
// application's font engines. A painting asks for the same font many times
// over, mostly for the one it asked for last, which is looked at first.
const std::shared_ptr<TextImages>& FontFor(const FontRequestView& view) {
    using Matched = std::map<FontRequest, std::shared_ptr<TextImages>, FontRequestOrder>;
    static auto* const matched = new Matched;
    static Matched::const_iterator last = matched->end();
    if (last != matched->end() &&
        FontRequestOrder::Fields(last->first) == FontRequestOrder::Fields(view))
        return last->second;
    auto found = matched->find(view);
    if (found == matched->end()) {
        if (matched->size() >= kMatchedFontLimit)
            matched->clear();
        FontRequest request{view.nHeight,     view.nWidth,           view.weight,
                            view.italic,      view.underline,        view.strikeOut,
                            view.defaultSize, std::string(view.face)};
        auto font = std::make_shared<TextImages>(MatchedFont(request));
        found = matched->emplace(std::move(request), std::move(font)).first;
    }
    last = found;
    return found->second;
}

// Font handles deleted lately, to be made again.
constexpr std::size_t kSpareFonts = 16;
std::vector<GdiFontData*>& SpareFonts() {
    static auto* const spare = new std::vector<GdiFontData*>;
    return *spare;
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
    FontRequestView request{nHeight,
                            nWidth,
                            std::clamp(fnWeight > 0 ? fnWeight : FW_NORMAL, 1, 1000),
                            fdwItalic != 0,
                            fdwUnderline != 0,
                            fdwStrikeOut != 0,
                            0.0,
                            lpszFace ? lpszFace : ""};
    // Without a face or a size the request takes the application font's,
    // which may change.
    std::string applicationFamily;
    if (request.face.empty()) {
        applicationFamily = QGuiApplication::font().family().toStdString();
        request.face = applicationFamily;
    }
    if (nHeight == 0)
        request.defaultSize = QGuiApplication::font().pointSizeF();

    std::vector<GdiFontData*>& spare = SpareFonts();
    GdiFontData* data = nullptr;
    if (spare.empty()) {
        data = new GdiFontData;
    } else {
        data = spare.back();
        spare.pop_back();
    }
    const std::shared_ptr<TextImages>& text = FontFor(request);
    if (data->text != text)
        data->text = text;
    data->cellHeight = std::max(nHeight, 0);
    return data;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    if (!hObject)
        return FALSE;
    if (hObject->stock)
        return TRUE;
    hObject->Destroy();
    --g_nLiveObjects;
    return TRUE;
}

void GdiFontData::Destroy() {
    std::vector<GdiFontData*>& spare = SpareFonts();
    if (spare.size() >= kSpareFonts) {
        delete this;
        return;
    }
    // Its font stays with it, most likely the one asked for next.
    spare.push_back(this);
}

HGDIOBJ GetStockObject(int fnObject) {
    static GdiBrushData* const whiteBrush = [] {
        auto* brush = new GdiBrushData;
        brush->color = RGB(255, 255, 255);
        brush->stock = true;
        return brush;
    }();
    static GdiFontData* const systemFont = [] {
        QFont system = QGuiApplication::font();
        system.setStyleStrategy(QFont::NoAntialias);
        auto* font = new GdiFontData;
        font->text = std::make_shared<TextImages>(system);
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
