#include "ui/main_frame.h"

#include "res/resource.h"
#include "ui/sudoku_view.h"

#include <iterator>
#include <new>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SETFOCUS()
ON_COMMAND(ID_GAME_EXIT, OnGameExit)
END_MESSAGE_MAP()

namespace {

// Five panes: the toolkit's message pane, the puzzle label, the clicked cell,
// the input mode and one that nothing writes.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                                ID_SEPARATOR};

// The frame's outer size until the board view first fits it to the board.
constexpr int kInitialWidth = 450;
constexpr int kInitialHeight = 500;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.cx = kInitialWidth;
    cs.cy = kInitialHeight;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    m_wndStatusBar.SetPaneInfo(0, 0, SBPS_STRETCH, 1);
    m_wndStatusBar.SetPaneInfo(1, 1, SBPS_NORMAL, 100);
    m_wndStatusBar.SetPaneInfo(2, 2, SBPS_NORMAL, 40);
    m_wndStatusBar.SetPaneInfo(3, 3, SBPS_NORMAL, 40);

    m_pBoardView = new (std::nothrow) CSudokuView;
    if (!m_pBoardView)
        return -1;
    // The view's creation loads the first puzzle, which writes to the panes.
    m_pBoardView->m_pStatusBar = &m_wndStatusBar;
    if (!m_pBoardView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this,
                              AFX_IDW_PANE_FIRST, nullptr))
        return -1;
    return 0;
}

// The board view first, then the frame's own routing.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pBoardView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
    CFrameWnd::OnSetFocus(pOldWnd);
    m_pBoardView->SetFocus();
}

// The frame is gone when the send returns.
void CMainFrame::OnGameExit() {
    SendMessage(WM_CLOSE, 0, 0);
}
