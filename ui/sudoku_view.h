#pragma once
// The board view: draws the 9 x 9 board from the game state, fits the frame
// around it, turns left clicks into a selected cell and opens the number
// picker beside it. It is the game model's window: the model's state and
// rules are inherited, and the view answers the model's window calls.

#include "game/sudoku_game.h"
#include "toolkit/view.h"
#include "ui/new_puzzle_dlg.h"

class CCmdUI;
class CNumberView;
class CStatusBar;

class CSudokuView : public CView, private GameWindow, public SudokuGame {
    DECLARE_DYNCREATE(CSudokuView)

  public:
    CSudokuView();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The board as screen readers read it: 9 x 9 cells, each named as a
    // player says it ("row 4, column 2: 7"), the last clicked one selected.
    GridInfo DescribeGrid() const override;
    GridCell DescribeCell(int nRow, int nCol) const override;

    CNewPuzzleDlg m_dlgNewPuzzle;       // the New command's dialog, kept for the view's life
    CStatusBar* m_pStatusBar = nullptr; // set by the frame before the window is created
    CNumberView* m_pPicker = nullptr;   // made by OnCreate, a child window of the view
    int m_nSelCol = 0;                  // the cell of the last left click on the board
    int m_nSelRow = 0;

  protected:
    void OnDraw(CDC* pDC) override;
    void DrawGrid(CDC* pDC);
    // Digit style 1 draws a given (italic), 2 an entry; digit 0 blanks the cell.
    BOOL DrawDigit(CDC* pDC, int nCol, int nRow, int nDigit, int nStyle);
    BOOL DrawMarks(CDC* pDC, UINT nCol, UINT nRow, int nMask);
    void UpdateCellPane(int nRow, int nCol);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    // Chooses the next puzzle in the New Puzzle dialog and starts it.
    afx_msg void OnGameNew();
    // The update requests of the model's commands (Restart, Undo, Redo, Pen
    // and Pencil), which the message table hands to the model's handlers.
    afx_msg void OnUpdateRestart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePen(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePencil(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

  private:
    CRect m_rcBoard; // the board's inner rectangle, set and read by DrawGrid
    bool m_bCellClicked = false; // a cell has been selected by a click

    // What the game model asks of its window.
    void SetPaneText(int pane, const char* text) override;
    void RequestRepaint() override;
    void ShowMessageBox(const char* text) override;
    void HidePicker() override;
    int GetSelCol() const override { return m_nSelCol; }
    int GetSelRow() const override { return m_nSelRow; }
    int TakePickedDigit() override;
};
