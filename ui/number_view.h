#pragma once
// The number picker: a small child window of the board view showing the
// digits 1 to 9 in a 3 x 3 grid. A click picks the digit under the mouse,
// hides the picker and tells the parent with WM_NUMBER_PICKED; the parent
// then takes the digit with TakePickedDigit.

#include "toolkit/view.h"

// Sent synchronously to the picker's parent once a digit has been picked;
// both parameters are 0, the digit is fetched with TakePickedDigit.
inline constexpr UINT WM_NUMBER_PICKED = WM_USER + 100;

class CNumberView : public CView {
    DECLARE_DYNCREATE(CNumberView)

  public:
    // The digit of the last click, 1 to 9, or 0 when none waits; forgets it.
    int TakePickedDigit();

    // The picker as screen readers read it: 3 x 3 cells named by their digits.
    GridInfo DescribeGrid() const override;
    GridCell DescribeCell(int nRow, int nCol) const override;

  protected:
    void OnDraw(CDC* pDC) override;
    BOOL DrawDigits(CDC* pDC);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

  private:
    int m_nPicked = 0;   // the digit picked by the last click, 0 when none waits
    int m_nCellSize = 0; // side of one of the nine cells, from the last painting
};
