#pragma once
// A view: a child window that paints through OnDraw, has a sunken client
// edge instead of a border, and frees itself once its window is gone.

#include "toolkit/wnd.h"

class CDC;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

  public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  protected:
    virtual void OnDraw(CDC* pDC) = 0;
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PostNcDestroy() override { delete this; }

    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
