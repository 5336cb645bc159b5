#include "ui/number_view.h"

#include "toolkit/dc.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(CNumberView, CView)

BEGIN_MESSAGE_MAP(CNumberView, CView)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kPickerColor = RGB(192, 128, 128);

// Digit d stands in column (d - 1) mod 3 and row (d - 1) / 3 of the picker.
constexpr int ColumnOf(int digit) {
    return (digit - 1) % 3;
}
constexpr int RowOf(int digit) {
    return (digit - 1) / 3;
}

} // namespace

void CNumberView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    m_nCellSize = client.Width() / 3;
    const int c = m_nCellSize;

    CBrush brush;
    brush.Attach(CreateSolidBrush(kPickerColor));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(client.left, client.top, client.right, client.bottom);
    for (int i = 0; i <= 3; ++i) {
        pDC->MoveTo(client.left, client.top + i * c);
        pDC->LineTo(client.right, client.top + i * c);
        pDC->MoveTo(client.left + i * c, client.top);
        pDC->LineTo(client.left + i * c, client.bottom);
    }
    pDC->SelectObject(pOldBrush);
    DrawDigits(pDC);
    brush.DeleteObject();
}

// Black upright digits, each centred in its cell on the picker colour.
BOOL CNumberView::DrawDigits(CDC* pDC) {
    const int c = m_nCellSize;
    const int h = 4 * c / 5;
    const int w = 2 * c / 3;
    CFont font;
    if (!font.Attach(CreateFontA(h, w, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial")))
        return FALSE;
    CFont* pOldFont = pDC->SelectObject(&font);
    if (!pOldFont) {
        font.DeleteObject();
        return FALSE;
    }
    pDC->SetBkColor(kPickerColor);
    for (int d = 1; d <= 9; ++d) {
        const char text[] = {static_cast<char>('0' + d)};
        const int x = c / 2 + c * ColumnOf(d) - w / 2 - 1;
        const int y = c * RowOf(d) + c / 2 - h / 2 + 1;
        pDC->TextOut(x, y, text, 1);
    }
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    return TRUE;
}

void CNumberView::OnLButtonDown(UINT, CPoint point) {
    int c = m_nCellSize;
    // A click before the first painting: the cell size the painting will find.
    if (c <= 0) {
        CRect client;
        GetClientRect(&client);
        c = client.Width() / 3;
    }
    if (c > 0) {
        // The pixels right of and below the three cells count as the last ones.
        const unsigned last = 3u * static_cast<unsigned>(c) - 1;
        const unsigned x = std::min(static_cast<unsigned>(point.x), last);
        const unsigned y = std::min(static_cast<unsigned>(point.y), last);
        const unsigned cell = static_cast<unsigned>(c);
        m_nPicked = static_cast<int>(3 * (y / cell) + x / cell + 1);
    }
    ShowWindow(SW_HIDE);
    // The parent takes the digit before the send returns.
    GetParent()->SendMessage(WM_NUMBER_PICKED, 0, 0);
    Default();
}

CView::GridInfo CNumberView::DescribeGrid() const {
    return {"Number picker", 3, 3};
}

CView::GridCell CNumberView::DescribeCell(int nRow, int nCol) const {
    CRect client;
    GetClientRect(&client);
    const int c = client.Width() / 3;
    return {std::to_string(3 * nRow + nCol + 1),
            CRect(c * nCol, c * nRow, c * (nCol + 1), c * (nRow + 1)), false};
}

int CNumberView::TakePickedDigit() {
    const int digit = static_cast<int>(static_cast<unsigned>(m_nPicked) % 10);
    m_nPicked = 0;
    return digit;
}
