#pragma once
// A view: a child window that paints through OnDraw, has a sunken client
// edge instead of a border, and frees itself once its window is gone.

#include "toolkit/wnd.h"

#include <string>

class CDC;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

  public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // A view drawn as a grid of cells describes it to screen readers: its
    // name and size (no rows for a view that is no grid), and each cell's
    // words, place in the client area and whether it is the selected one.
    struct GridInfo {
        std::string name;
        int nRows = 0;
        int nCols = 0;
    };
    struct GridCell {
        std::string text;
        CRect rect;
        bool bSelected = false;
    };
    virtual GridInfo DescribeGrid() const { return {}; }
    virtual GridCell DescribeCell(int /*nRow*/, int /*nCol*/) const { return {}; }
    // Tells the screen readers that run, if any, of the cells whose words
    // or selection changed since they last looked.
    void NotifyGridChanged();

  protected:
    virtual void OnDraw(CDC* pDC) = 0;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PostNcDestroy() override { delete this; }

    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
