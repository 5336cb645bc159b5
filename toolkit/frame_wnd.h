#pragma once
// A frame: a top-level window with the menu bar and icon of its resource, a
// status bar along the bottom and a view in the rest of its client area.
// It offers commands to its active view, its own table, then the application.

#include "toolkit/wnd.h"

#include <QMargins>
#include <QPointer>
#include <QSize>
#include <memory>

class CView;
class MenuBar;
class WindowLossWatch;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)

  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from the resource nIDResource (its menu, which must
    // exist, and its icon) at the system's default place and size, with an
    // empty title, then sends WM_INITIALUPDATE to the child windows.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CFrameWnd* AsFrameWnd() override { return this; }

    // The menu bar along the top; the child AFX_IDW_STATUS_BAR along the
    // bottom at its own height; the child AFX_IDW_PANE_FIRST in between.
    virtual void RecalcLayout();

    // The view that commands and the focus go to first; none unless set.
    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew);


  protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
    void PostNcDestroy() override { delete this; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    DECLARE_MESSAGE_MAP()

  private:
    void SetSizeLimits(int barHeight);
    void EndAfterWindowLoss();
    void TakeOffDecorations();

    UINT m_nIDResource = 0;
    QSize m_creationSize;     // the outer size created with
    QSize m_sizeFromCreation; // the window's size made from it; another means it was sized since
    QMargins m_decorationsTakenOff;
    // When the frame's decorations are looked at next: once it is made,
    // before it is shown; at its mapping (or at the first publication before
    // it); after that.
    enum class DecorationsStage { BeforeShowing, AtMapping, AfterMapping };
    DecorationsStage m_decorationsStage = DecorationsStage::BeforeShowing;
    QPointer<MenuBar> m_pMenuBar;
    QPointer<QWidget> m_pActiveView;
    std::unique_ptr<WindowLossWatch> m_pWindowLoss;
};
