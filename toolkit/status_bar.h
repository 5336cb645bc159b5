#pragma once
// The status bar: a row of panes along the bottom of a frame, each with an
// identifier, a style, a text width and a text. The first stretching pane
// takes the width that the others leave; panes that do not fit are cut off
// at the bar's right end. In a resizable frame the bar has a sizing grip.

#include "toolkit/wnd.h"

#include <QPointer>
#include <string>
#include <vector>

class QSizeGrip;

class CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)

  public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // The widest text a pane of cxWidth will show: the bar's font is made
    // to fit it. Told before Create, which sizes the bar by its font.
    void SetWidestText(const char* lpszText, int cxWidth);

    // One pane per identifier. An ID_SEPARATOR pane is a quarter of the
    // screen wide; pane 0, if it is one, stretches and has no border.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    // With bUpdate the pane is redrawn at once, else at the next painting.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    std::string GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    // The pane's rectangle in the bar's client area; it may reach past the
    // bar's right end.
    void GetItemRect(int nIndex, CRect* lpRect) const;

    // What a pane adds to its text width: its edge and a margin on both sides.
    static constexpr int kPaneBorder = 6;
    // The space between two panes.
    static constexpr int kPaneGap = 2;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

  private:
    // A bar is made by its own Create, which sizes it and gives it its grip.
    using CWnd::Create;

    struct Pane {
        UINT nID = ID_SEPARATOR;
        UINT nStyle = SBPS_NORMAL;
        int cxText = 0;
        std::string text;
    };

    bool IsPane(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    // Every pane's rectangle at the bar's present width.
    std::vector<CRect> PaneRects() const;

    std::vector<Pane> m_panes;
    std::string m_widestText;
    int m_cxWidestText = 0;
    QPointer<QSizeGrip> m_pGrip;
};
