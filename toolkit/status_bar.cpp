#include "toolkit/status_bar.h"

#include "toolkit/frame_wnd.h"
#include "toolkit/qt/accessible_status_bar.h"
#include "toolkit/qt/window_widget.h"
#include "toolkit/system_metrics.h"

#include <QPainter>
#include <QSizeGrip>
#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Above and below the panes, inside the bar.
constexpr int kTopMargin = 2;
constexpr int kBottomMargin = 1;
// From a pane's outer edge to its text: the one-pixel edge and a margin.
constexpr int kTextInset = 3;
// A pane's height beyond its text's: the edge and a pixel of margin, above
// and below.
constexpr int kPaneTextPadding = 4;

// The bar's small text: 11 pixels of an Arial-metric sans, slightly
// condensed, so that the widest text fits its width. Where the system has
// another face in its place, that face is condensed further and then made
// smaller until the text fits.
QFont StatusFont(const std::string& widestText, int cxWidestText) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStretch(92);
    const QString widest = QString::fromUtf8(widestText);
    const auto fits = [&font, &widest, cxWidestText] {
        return QFontMetrics(font).horizontalAdvance(widest) <= cxWidestText;
    };
    for (int stretch = 90; !fits() && stretch >= 80; stretch -= 2)
        font.setStretch(stretch);
    for (int size = 10; !fits() && size >= 8; --size)
        font.setPixelSize(size);
    return font;
}

int BarHeight(const QFont& font) {
    return kTopMargin + QFontMetrics(font).height() + kPaneTextPadding + kBottomMargin;
}

QRect ToQRect(const CRect& rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// The pane's sunken edge: dark above and left, light below and right, the
// light over the dark where they meet.
void PaintPaneEdge(QPainter& painter, const QRect& pane, const QPalette& palette) {
    const QLine dark[] = {{pane.topLeft(), pane.topRight()}, {pane.topLeft(), pane.bottomLeft()}};
    const QLine light[] = {{pane.bottomLeft(), pane.bottomRight()},
                           {pane.topRight(), pane.bottomRight()}};
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLines(dark, 2);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLines(light, 2);
}

} // namespace

void CStatusBar::SetWidestText(const char* lpszText, int cxWidth) {
    m_widestText = lpszText ? lpszText : "";
    m_cxWidestText = cxWidth;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!pParentWnd || !pParentWnd->GetWidget())
        return FALSE;
    // A frame with a sizing border gets a grip at the bar's right end.
    if (const CFrameWnd* frame = pParentWnd->AsFrameWnd();
        frame && (frame->GetStyle() & WS_THICKFRAME))
        dwStyle |= SBARS_SIZEGRIP;
    const int height = BarHeight(StatusFont(m_widestText, m_cxWidestText));
    return CWnd::Create(nullptr, nullptr, dwStyle, CRect(0, 0, 0, height), pParentWnd, nID);
}

int CStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    GetWidget()->setFont(StatusFont(m_widestText, m_cxWidestText));
    // The bar paints every pixel of itself, so a pane redrawn on its own
    // leaves the frame behind it alone.
    GetWidget()->setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_dwStyle & SBARS_SIZEGRIP) {
        m_pGrip = new QSizeGrip(GetWidget());
        m_pGrip->resize(m_pGrip->sizeHint());
    }
    return CWnd::OnCreate(lpCreateStruct);
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_pGrip) {
        const QSize grip = m_pGrip->sizeHint();
        m_pGrip->setGeometry(cx - grip.width(), cy - grip.height(), grip.width(), grip.height());
    }
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    m_panes.assign(static_cast<std::size_t>(nIDCount), Pane());
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<std::size_t>(i)];
        pane.nID = lpIDArray[i];
        // Other panes would be as wide as their resource string; the program has none.
        if (pane.nID == ID_SEPARATOR) {
            pane.cxText = GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    Invalidate();
    return TRUE;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (!IsPane(nIndex))
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = std::max(0, cxWidth);
    Invalidate();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (!IsPane(nIndex))
        return;
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate) {
    if (!IsPane(nIndex))
        return FALSE;
    const std::string before = std::exchange(m_panes[static_cast<std::size_t>(nIndex)].text,
                                             lpszNewText ? lpszNewText : "");
    AnnouncePaneText(this, nIndex, before);
    if (bUpdate && IsWindowVisible()) {
        CRect rect;
        GetItemRect(nIndex, &rect);
        GetWidget()->repaint(ToQRect(rect));
    }
    return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
    return IsPane(nIndex) ? m_panes[static_cast<std::size_t>(nIndex)].text : std::string();
}

std::vector<CRect> CStatusBar::PaneRects() const {
    CRect client;
    GetClientRect(&client);
    // The grip as it was sized when made or at the bar's last size: its size
    // hint goes through the style, which is slow beside a pane's redraw.
    int stretch = client.Width() - (m_pGrip ? m_pGrip->width() : 0);
    for (const Pane& pane : m_panes)
        stretch -= pane.cxText + kPaneBorder;
    stretch -= kPaneGap * std::max(0, GetCount() - 1);

    std::vector<CRect> rects;
    bool stretched = false;
    int left = 0;
    for (const Pane& pane : m_panes) {
        int width = pane.cxText + kPaneBorder;
        if ((pane.nStyle & SBPS_STRETCH) && !stretched) {
            width += std::max(0, stretch);
            stretched = true;
        }
        rects.emplace_back(left, kTopMargin, left + width, client.bottom - kBottomMargin);
        left += width + kPaneGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, CRect* lpRect) const {
    *lpRect = IsPane(nIndex) ? PaneRects()[static_cast<std::size_t>(nIndex)] : CRect();
}

void CStatusBar::OnPaint() {
    QWidget* widget = GetWidget();
    QPainter painter(widget);
    const QPalette& palette = widget->palette();
    painter.fillRect(widget->rect(), palette.window());
    // Laying out a pane's text takes long beside the rest: a pane redrawn
    // on its own is the only one drawn.
    const auto* window = dynamic_cast<const WindowWidget*>(widget);
    const QRegion painting =
        window && !window->PaintingRegion().isEmpty() ? window->PaintingRegion() : widget->rect();
    const std::vector<CRect> rects = PaneRects();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        const CRect& rect = rects[i];
        if (!painting.intersects(ToQRect(rect)))
            continue;
        if (!(pane.nStyle & SBPS_NOBORDERS))
            PaintPaneEdge(painter, ToQRect(rect), palette);
        const QRect text = ToQRect(rect).adjusted(kTextInset, 1, -kTextInset, -1);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromUtf8(pane.text));
    }
}
