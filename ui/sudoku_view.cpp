#include "ui/sudoku_view.h"

#include "game/status_panes.h"
#include "res/resource.h"
#include "toolkit/cmd_ui.h"
#include "toolkit/dc.h"
#include "toolkit/frame_wnd.h"
#include "toolkit/status_bar.h"
#include "toolkit/tick_count.h"
#include "ui/number_view.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

IMPLEMENT_DYNCREATE(CSudokuView, CView)

BEGIN_MESSAGE_MAP(CSudokuView, CView)
ON_WM_LBUTTONDOWN()
ON_WM_CREATE()
ON_WM_RBUTTONDOWN()
ON_COMMAND(ID_GAME_NEW, OnGameNew)
ON_COMMAND(ID_GAME_RESTART, OnGameRestart)
ON_UPDATE_COMMAND_UI(ID_GAME_RESTART, OnUpdateRestart)
ON_COMMAND(ID_GAME_UNDO, OnUndo)
ON_UPDATE_COMMAND_UI(ID_GAME_UNDO, OnUpdateUndo)
ON_COMMAND(ID_GAME_REDO, OnRedo)
ON_UPDATE_COMMAND_UI(ID_GAME_REDO, OnUpdateRedo)
ON_COMMAND(ID_GAME_PEN, OnPen)
ON_UPDATE_COMMAND_UI(ID_GAME_PEN, OnUpdatePen)
ON_COMMAND(ID_GAME_PENCIL, OnPencil)
ON_UPDATE_COMMAND_UI(ID_GAME_PENCIL, OnUpdatePencil)
END_MESSAGE_MAP()

namespace {

constexpr int kCellPitch = 43;  // cell to cell, across and down
constexpr int kBoardSize = 392; // the client area the board needs, both ways
constexpr int kPickerSize = 60;
// The picker of the last row is raised by this much, to end inside the board.
constexpr int kLastRowPickerRise = 17;
// A cell's pencil marks take the space from inside its grid lines to this
// far right and down of the cell's corner.
constexpr int kMarksReach = 45;

constexpr COLORREF kBoardColor = RGB(64, 64, 64);
// One colour per digit, the same for givens, entries and pencil marks.
constexpr COLORREF kDigitColors[10] = {
    RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0), RGB(255, 0, 255),
    RGB(0, 255, 255), RGB(204, 0, 128), RGB(204, 128, 0), RGB(0, 128, 204), RGB(0, 0, 255)};

// The face asked for by name; font matching supplies whatever is nearest.
constexpr const char* kBoardFace = "Microsoft Scans Serif";

// Digit styles of DrawDigit.
constexpr int kGivenStyle = 1; // italic, one pixel further left
constexpr int kEntryStyle = 2; // upright: a player's digit or a blank

// The column or row of a click coordinate; beyond the board is the last one.
int CellAt(int coordinate) {
    const int cell = coordinate / kCellPitch;
    return static_cast<unsigned>(cell) > 8 ? 8 : cell;
}

// The picker opens right of its cell, or left of it in the last two columns,
// and in the last row it is raised so that it ends inside the board.
int PickerX(int col) {
    return col <= 6 ? kCellPitch * col + kCellPitch : kCellPitch * col - kPickerSize;
}
int PickerY(int row) {
    return row <= 7 ? kCellPitch * row : kCellPitch * 8 - kLastRowPickerRise;
}

// A menu item's update request, as the game model's update handlers see it.
class MenuItemState final : public CommandState {
  public:
    explicit MenuItemState(CCmdUI* pCmdUI) : m_pCmdUI(pCmdUI) {}
    void Enable(int on) override { m_pCmdUI->Enable(on); }
    void SetCheck(int check) override { m_pCmdUI->SetCheck(check); }

  private:
    CCmdUI* m_pCmdUI;
};

} // namespace

CSudokuView::CSudokuView() : SudokuGame(static_cast<GameWindow&>(*this)) {}

int CSudokuView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_pPicker = new (std::nothrow) CNumberView;
    if (!m_pPicker)
        return -1;
    if (!m_pPicker->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                           CRect(0, 0, kPickerSize, kPickerSize), this, AFX_IDW_PANE_LAST))
        return -1;
    // Created visible, it stays hidden until a click opens it.
    m_pPicker->ShowWindow(SW_HIDE);

    std::srand(GetTickCount());
    const int puzzleId = std::rand() % kPuzzleCount;
    const int level = LEVEL_EASY + std::rand() % 3;
    StartPuzzle(level, static_cast<std::uint32_t>(puzzleId));
    return 0;
}

// The picker reports its digit with a message of the program's own, which
// has no entry in the message table.
LRESULT CSudokuView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NUMBER_PICKED)
        OnNumberPicked();
    return CView::WindowProc(message, wParam, lParam);
}

void CSudokuView::OnDraw(CDC* pDC) {
    DrawGrid(pDC);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int i = 9 * r + c;
            if (m_Givens[i] != 0)
                DrawDigit(pDC, c, r, m_Givens[i], kGivenStyle);
            else if (m_Grid[i] != 0)
                DrawDigit(pDC, c, r, m_Grid[i], kEntryStyle);
            else if (m_Marks[i] != 0)
                DrawMarks(pDC, static_cast<UINT>(c), static_cast<UINT>(r), m_Marks[i]);
            else
                DrawDigit(pDC, c, r, 0, kEntryStyle);
        }
    }
}

// The board's fill, outline and grid lines, and the frame fitted so that
// the client area is exactly the board. A client area too small for the
// board gets neither.
void CSudokuView::DrawGrid(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    if (client.Width() < kBoardSize || client.Height() < kBoardSize)
        return;

    CBrush brush;
    brush.Attach(CreateSolidBrush(kBoardColor));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    m_rcBoard = CRect(1, 1, kBoardSize - 1, kBoardSize - 1);
    pDC->Rectangle(m_rcBoard.left - 1, m_rcBoard.top - 1, m_rcBoard.right + 1,
                   m_rcBoard.bottom + 1);
    // A line across and a line down at the same distance from the board's
    // inner top left corner.
    auto drawLinePair = [&](int offset) {
        pDC->MoveTo(m_rcBoard.left, m_rcBoard.top + offset);
        pDC->LineTo(m_rcBoard.right, m_rcBoard.top + offset);
        pDC->MoveTo(m_rcBoard.left + offset, m_rcBoard.top);
        pDC->LineTo(m_rcBoard.left + offset, m_rcBoard.bottom);
    };
    for (int k = 0; k <= 9; ++k) {
        const int o = kCellPitch * k;
        drawLinePair(o + 1);
        // The edges of the 3 x 3 boxes are three pixels wide.
        if (k % 3 == 0) {
            drawLinePair(o);
            drawLinePair(o + 2);
        }
    }

    if (CFrameWnd* pFrame = GetParentFrame()) {
        CRect frame;
        pFrame->GetWindowRect(&frame);
        frame.right += kBoardSize - client.Width();
        frame.bottom += kBoardSize - client.Height();
        pFrame->MoveWindow(frame.left, frame.top, frame.Width(), frame.Height(), TRUE);
    }

    pDC->SelectObject(pOldBrush);
    brush.DeleteObject();
}

BOOL CSudokuView::DrawDigit(CDC* pDC, int nCol, int nRow, int nDigit, int nStyle) {
    if (static_cast<unsigned>(nDigit) > 9)
        return FALSE;
    const BOOL bItalic = nStyle == kGivenStyle ? TRUE : FALSE;
    const int x = kCellPitch * nCol + (bItalic ? 11 : 12);

    CFont font;
    if (!font.Attach(CreateFontA(26, 20, 0, 0, FW_NORMAL, static_cast<DWORD>(bItalic), 0, 0, 0, 0,
                                 0, 0, 0, kBoardFace)))
        return FALSE;
    CFont* pOldFont = pDC->SelectObject(&font);
    if (!pOldFont) {
        font.DeleteObject();
        return FALSE;
    }
    // A blank is a space: its opaque cell paints a patch of board colour.
    const char text[] = {nDigit != 0 ? static_cast<char>('0' + nDigit) : ' '};
    pDC->SetBkColor(kBoardColor);
    if (nDigit != 0)
        pDC->SetTextColor(kDigitColors[nDigit]);
    pDC->TextOut(x, kCellPitch * nRow + 12, text, 1);
    pDC->SelectObject(pOldFont);
    font.DeleteObject();
    return TRUE;
}

// The marks in a 3 x 3 arrangement inside the cell, 1 2 3 at the top to
// 7 8 9 at the bottom, each on its own patch of board colour.
BOOL CSudokuView::DrawMarks(CDC* pDC, UINT nCol, UINT nRow, int nMask) {
    CFont font;
    if (!font.Attach(CreateFontA(10, 10, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kBoardFace)))
        return FALSE;
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetBkColor(kBoardColor);

    const int col = static_cast<int>(nCol);
    const int row = static_cast<int>(nRow);
    // Inside the grid lines: a cell at a box edge starts one pixel later.
    const int left = kCellPitch * col + 3 + (col % 3 == 0 ? 1 : 0);
    const int top = kCellPitch * row + 3 + (row % 3 == 0 ? 1 : 0);
    const int w = (kCellPitch * col + kMarksReach - left) / 3;
    const int h = (kCellPitch * row + kMarksReach - top) / 3;
    for (int d = 1; d <= 9; ++d) {
        if (!(nMask & (1 << d)))
            continue;
        pDC->SetTextColor(kDigitColors[d]);
        const int boxLeft = left + w * ((d - 1) % 3);
        const int boxTop = top + h * ((d - 1) / 3);
        const CRect box(boxLeft, boxTop, boxLeft + w, boxTop + h);
        const char text[] = {static_cast<char>('0' + d)};
        pDC->ExtTextOut(box.left + 2, box.top + 1, ETO_OPAQUE, &box, text, 1, nullptr);
    }

    if (pOldFont)
        pDC->SelectObject(pOldFont);
    font.DeleteObject();
    return TRUE;
}

void CSudokuView::OnLButtonDown(UINT, CPoint point) {
    Default();
    if (m_bSolved)
        return;
    m_nSelCol = CellAt(point.x);
    m_nSelRow = CellAt(point.y);
    m_bCellClicked = true;
    UpdateCellPane(m_nSelRow, m_nSelCol);
    NotifyGridChanged();
    if (m_Givens[9 * m_nSelRow + m_nSelCol] != 0) {
        HidePicker();
        return;
    }
    m_pPicker->SetWindowPos(&CWnd::wndTop, PickerX(m_nSelCol), PickerY(m_nSelRow), kPickerSize,
                            kPickerSize, SWP_NOSIZE | SWP_SHOWWINDOW);
    m_bPickerOpen = 1;
}

void CSudokuView::OnRButtonDown(UINT, CPoint) {
    HidePicker();
    Default();
}

// "(row,column):digit", both from 1, or without the digit for an empty cell.
void CSudokuView::UpdateCellPane(int nRow, int nCol) {
    char text[40] = {};
    const int v = m_Grid[9 * nRow + nCol];
    if (v != 0)
        std::snprintf(text, sizeof text, "(%d,%d):%d", nRow + 1, nCol + 1, v);
    else
        std::snprintf(text, sizeof text, "(%d,%d):", nRow + 1, nCol + 1);
    SetPaneText(kCellPane.index, text);
}

CView::GridInfo CSudokuView::DescribeGrid() const {
    return {"Board", 9, 9};
}

// "row 4, column 2: " and then "7", "7, given", "pencil marks 1 5 9" or "empty".
CView::GridCell CSudokuView::DescribeCell(int nRow, int nCol) const {
    const int i = 9 * nRow + nCol;
    std::string text =
        "row " + std::to_string(nRow + 1) + ", column " + std::to_string(nCol + 1) + ": ";
    if (m_Givens[i] != 0) {
        text += std::to_string(m_Givens[i]) + ", given";
    } else if (m_Grid[i] != 0) {
        text += std::to_string(m_Grid[i]);
    } else if (m_Marks[i] != 0) {
        text += "pencil marks";
        for (int d = 1; d <= 9; ++d) {
            if (m_Marks[i] & (1 << d))
                text += " " + std::to_string(d);
        }
    } else {
        text += "empty";
    }
    const CRect cell(kCellPitch * nCol, kCellPitch * nRow, kCellPitch * (nCol + 1),
                     kCellPitch * (nRow + 1));
    return {text, cell, m_bCellClicked && nRow == m_nSelRow && nCol == m_nSelCol};
}

void CSudokuView::OnGameNew() {
    srand(GetTickCount());
    // The dialog opens on the level being played, read as the library reads level codes.
    m_dlgNewPuzzle.m_nLevelChoice = m_nLevel == LEVEL_NORMAL ? 1 : m_nLevel == LEVEL_HARD ? 2 : 0;
    m_dlgNewPuzzle.m_nPuzzleIdEdit = rand() % kPuzzleCount;
    if (m_dlgNewPuzzle.DoModal() == IDOK)
        StartPuzzle(LEVEL_EASY + m_dlgNewPuzzle.m_nLevelChoice,
                    static_cast<std::uint32_t>(m_dlgNewPuzzle.m_nPuzzleIdEdit));
}

// The model decides the menu states; CCmdUI shows them.
void CSudokuView::OnUpdateRestart(CCmdUI* pCmdUI) {
    MenuItemState item(pCmdUI);
    SudokuGame::OnUpdateRestart(item);
}

void CSudokuView::OnUpdateUndo(CCmdUI* pCmdUI) {
    MenuItemState item(pCmdUI);
    SudokuGame::OnUpdateUndo(item);
}

void CSudokuView::OnUpdateRedo(CCmdUI* pCmdUI) {
    MenuItemState item(pCmdUI);
    SudokuGame::OnUpdateRedo(item);
}

void CSudokuView::OnUpdatePen(CCmdUI* pCmdUI) {
    MenuItemState item(pCmdUI);
    SudokuGame::OnUpdatePen(item);
}

void CSudokuView::OnUpdatePencil(CCmdUI* pCmdUI) {
    MenuItemState item(pCmdUI);
    SudokuGame::OnUpdatePencil(item);
}

void CSudokuView::SetPaneText(int pane, const char* text) {
    if (m_pStatusBar)
        m_pStatusBar->SetPaneText(pane, text, TRUE);
}

void CSudokuView::RequestRepaint() {
    InvalidateRect(nullptr, FALSE);
    NotifyGridChanged();
}

void CSudokuView::ShowMessageBox(const char* text) {
    MessageBox(text, nullptr, MB_OK);
}

void CSudokuView::HidePicker() {
    m_pPicker->ShowWindow(SW_HIDE);
}

int CSudokuView::TakePickedDigit() {
    return m_pPicker->TakePickedDigit();
}
