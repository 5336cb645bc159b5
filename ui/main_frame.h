#pragma once
// The main frame: title, icon, menu, a status bar of five panes and the
// board view as the only window of its client area. It offers every command
// to the board view first and hands the keyboard focus on to it.

#include "toolkit/frame_wnd.h"
#include "toolkit/status_bar.h"

class CSudokuView;

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

  public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnGameExit();

    DECLARE_MESSAGE_MAP()

  private:
    CStatusBar m_wndStatusBar;
    CSudokuView* m_pBoardView = nullptr; // freed by the toolkit with its window
};
