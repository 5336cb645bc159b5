/*
 * Carries the level and puzzle ID between the dialog's controls and its members, both ways.
 */
#include "ui/new_puzzle_dlg.h"

#include "res/resource.h"
#include "toolkit/data_exchange.h"

CNewPuzzleDlg::CNewPuzzleDlg(CWnd* pParent)
    : CDialog(IDD_NEW_PUZZLE, pParent), m_nLevelChoice(0), m_nPuzzleIdEdit(0) {}

CNewPuzzleDlg::~CNewPuzzleDlg() = default;

void CNewPuzzleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Names only the group's first button; the member holds an index counted from it.
    DDX_Radio(pDX, IDC_LEVEL_EASY, m_nLevelChoice);
    DDX_Text(pDX, IDC_PUZZLE_ID, m_nPuzzleIdEdit);
}

BEGIN_MESSAGE_MAP(CNewPuzzleDlg, CDialog)
END_MESSAGE_MAP()
