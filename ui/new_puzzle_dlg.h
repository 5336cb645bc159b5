#pragma once
// The New Puzzle dialog: the level as three radio buttons and the puzzle ID
// as a number field. The board view presets both members, runs the dialog
// and starts the chosen puzzle after OK.

#include "toolkit/dialog.h"

class CNewPuzzleDlg : public CDialog {
  public:
    explicit CNewPuzzleDlg(CWnd* pParent = nullptr);
    ~CNewPuzzleDlg() override;

    int m_nLevelChoice; // the checked radio button: 0 Easy, 1 Normal, 2 Hard; -1 none
    int m_nPuzzleIdEdit;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
