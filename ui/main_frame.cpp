#include "ui/main_frame.h"

#include "game/status_panes.h"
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
constexpr UINT kIndicators[kStatusPaneCount] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR,
                                                ID_SEPARATOR, ID_SEPARATOR};

// A pane's identifier is its index.
void SetPane(CStatusBar& bar, StatusPane pane, UINT nStyle) {
    bar.SetPaneInfo(pane.index, static_cast<UINT>(pane.index), nStyle, pane.width);
}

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
    m_wndStatusBar.SetWidestText(kWidestPuzzleLabel, kPuzzleLabelPane.width);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    SetPane(m_wndStatusBar, kMessagePane, SBPS_STRETCH);
    SetPane(m_wndStatusBar, kPuzzleLabelPane, SBPS_NORMAL);
    SetPane(m_wndStatusBar, kCellPane, SBPS_NORMAL);
    SetPane(m_wndStatusBar, kModePane, SBPS_NORMAL);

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
