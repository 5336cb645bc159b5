/*
 * Turns drawing calls into painter output, a paint record, or both. Fills go to the record at once
 * but are gathered for the painter; text and slanted lines first flush them, which keeps the
 * drawing order. Selected brushes and fonts are reduced to a colour and text data that the drawing
 * calls use. CPaintDC chooses the targets for a window, and EndDrawing must run while the painter
 * still exists.
 */
#include "toolkit/dc.h"

#include "toolkit/constants.h"
#include "toolkit/qt/paint_record.h"
#include "toolkit/qt/window_widget.h"
#include "toolkit/wnd.h"

#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPenColor = kBlack; // the default pen: solid, one pixel

QRgb ToRgb(COLORREF color) {
    return qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CDC::CDC(QPainter* painter) : m_crBrush(kWhite), m_crBk(kWhite), m_crText(kBlack) {
    // The context's own objects are stock ones, so painting works whatever
    // the program holds.
    m_defaultBrush.Attach(GetStockObject(WHITE_BRUSH));
    m_defaultFont.Attach(GetStockObject(SYSTEM_FONT));
    m_text = static_cast<HFONT>(m_defaultFont)->text;
    m_nFontCellHeight = static_cast<HFONT>(m_defaultFont)->cellHeight;
    if (painter)
        SetPainter(painter);
}

CDC::~CDC() {
    EndDrawing();
}

void CDC::SetPainter(QPainter* painter) {
    m_pPainter = painter;
    m_pPainter->setRenderHint(QPainter::Antialiasing, false);
    m_pPainter->setRenderHint(QPainter::TextAntialiasing, false);
    m_device = DeviceOf(*painter);
    // Forgets the cached resolution, as the new painter may draw on another device.
    m_nDpi = 0;
}

void CDC::EndDrawing() {
    if (m_pPainter)
        DrawFills();
    // Cleared so that a second call does nothing, as when ~CDC runs after ~CPaintDC.
    m_pPainter = nullptr;
}

// Needs a painter; ExtTextOut calls it only after its check for none. Zero marks a value not read
// yet.
int CDC::DeviceDpi() {
    if (m_nDpi == 0)
        m_nDpi = m_pPainter->device()->logicalDpiY();
    return m_nDpi;
}

void CDC::DrawFills() {
    if (!m_fills.IsEmpty())
        m_fills.Flush(*m_pPainter, m_device);
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    HBRUSH brush = pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr;
    if (!brush)
        return nullptr;
    m_crBrush = brush->color;
    return std::exchange(m_pBrush, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont) {
    HFONT font = pFont ? static_cast<HFONT>(*pFont) : nullptr;
    if (!font)
        return nullptr;
    // The text data is held by a shared pointer of the context's own, so drawing doesn't go back
    // to the font object.
    m_text = font->text;
    m_nFontCellHeight = font->cellHeight;
    return std::exchange(m_pFont, pFont);
}

COLORREF CDC::SetBkColor(COLORREF color) {
    return std::exchange(m_crBk, color);
}

COLORREF CDC::SetTextColor(COLORREF color) {
    return std::exchange(m_crText, color);
}

void CDC::Fill(const QRect& rect, COLORREF color) {
    if (rect.isEmpty())
        return;
    // The two targets are independent: with a record and no painter the fill is only recorded, and
    // with both it goes to each.
    if (m_pRecord)
        m_pRecord->Fill(rect, ToRgb(color));
    if (m_pPainter)
        m_fills.Add(rect, ToRgb(color));
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    return ExtTextOut(x, y, 0, nullptr, lpszString, nCount, nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, int nCount,
                     const int* lpDxWidths) {
    // A null string is accepted only with a count of 0, and then stands for empty text. The count
    // is checked before it is cast to an unsigned size.
    if (lpDxWidths || nCount < 0 || (!lpszString && nCount > 0))
        return FALSE;
    const std::string_view text(lpszString ? lpszString : "", static_cast<std::size_t>(nCount));
    // ETO_OPAQUE without a rectangle has no box to fill and is ignored.
    const bool opaque = (nOptions & ETO_OPAQUE) && lpRect;
    const QRect box =
        opaque ? QRect(lpRect->left, lpRect->top, lpRect->Width(), lpRect->Height()) : QRect();
    if (m_pRecord)
        m_pRecord->Text(m_text, x, y, text, ToRgb(m_crText), ToRgb(m_crBk), m_nFontCellHeight, box);
    if (!m_pPainter)
        return TRUE;
    // Gathered fills lie beneath this text; drawn later, they would cover it.
    DrawFills();
    // The resolution is read only for a font sized in points; for others 0 is passed.
    m_text->Draw(*m_pPainter, m_device, m_text->SizedInPoints() ? DeviceDpi() : 0, x, y, text,
                 ToRgb(m_crText), ToRgb(m_crBk), m_nFontCellHeight, opaque ? &box : nullptr);
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    return std::exchange(m_ptCurrent, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    const CPoint from = std::exchange(m_ptCurrent, CPoint(x, y));
    // Lines across and down are filled pixel rows and columns, so that
    // they stay exact at any device pixel ratio.
    if (from.y == y) {
        // The start pixel is drawn and the end pixel is not, in either direction: from 2 to 5
        // fills 2, 3 and 4, while from 5 to 2 begins at 3 and fills 3, 4 and 5. A line of no
        // length gives an empty rectangle, which Fill skips.
        const int left = from.x <= x ? from.x : x + 1;
        Fill(QRect(left, y, std::abs(x - from.x), 1), kPenColor);
    } else if (from.x == x) {
        const int top = from.y <= y ? from.y : y + 1;
        Fill(QRect(x, top, 1, std::abs(y - from.y)), kPenColor);
    } else {
        if (m_pRecord)
            m_pRecord->Line(QPoint(from.x, from.y), QPoint(x, y), ToRgb(kPenColor));
        if (m_pPainter) {
            // A slanted line goes straight to the painter, so the fills made before it must be
            // drawn first.
            DrawFills();
            m_pPainter->setPen(QPen(QColor::fromRgb(ToRgb(kPenColor)), 1));
            m_pPainter->drawLine(from.x, from.y, x, y);
        }
    }
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners may come in any order. From (0, 0) to (10, 10) the outline lies on pixels 0 and 9
    // and the brush fills 1 to 8; a rectangle one or two pixels wide has no inside, and Fill skips
    // it.
    const QRect outer(QPoint(std::min(x1, x2), std::min(y1, y2)),
                      QSize(std::abs(x2 - x1), std::abs(y2 - y1)));
    if (outer.isEmpty())
        return TRUE;
    Fill(outer.adjusted(1, 1, -1, -1), m_crBrush);
    Fill(QRect(outer.left(), outer.top(), outer.width(), 1), kPenColor);
    // QRect's bottom and right are the last pixels inside, not one past them, so these edges need
    // no subtraction.
    Fill(QRect(outer.left(), outer.bottom(), outer.width(), 1), kPenColor);
    Fill(QRect(outer.left(), outer.top(), 1, outer.height()), kPenColor);
    Fill(QRect(outer.right(), outer.top(), 1, outer.height()), kPenColor);
    return TRUE;
}

// The base starts without a painter, because whether one is needed depends on the record found
// below.
CPaintDC::CPaintDC(CWnd* pWnd) : CDC(nullptr) {
    CRect client;
    pWnd->GetClientRect(&client);
    const QRect clip(0, 0, client.Width(), client.Height());
    const auto* window = dynamic_cast<const WindowWidget*>(pWnd->GetWidget());
    // A widget that is not a WindowWidget, or one not recording, gives null and is painted
    // directly.
    if (PaintRecord* record = window ? window->Recording() : nullptr) {
        record->Place(pWnd->ClientOrigin(), clip);
        SetRecord(record);
        // Recorded ahead of the window's painting, it only records.
        if (window->PaintingRegion().isEmpty())
            return;
    }
    m_painter = std::make_unique<QPainter>(pWnd->GetWidget());
    m_painter->translate(pWnd->ClientOrigin());
    // Set after the translation, so the clip is in client coordinates; SetPainter follows both,
    // since it reads the device from the painter as it then stands.
    m_painter->setClipRect(clip);
    SetPainter(m_painter.get());
}

CPaintDC::~CPaintDC() {
    // m_painter is destroyed before ~CDC runs, so the gathered fills must be drawn here, while it
    // still exists.
    EndDrawing();
}
