#pragma once
// Moving values between a dialog's members and its controls, both ways:
// DoDataExchange lists one exchange per control, and UpdateData runs it to
// fill the controls (m_bSaveAndValidate FALSE) or to read them back and
// check them (TRUE).

#include "toolkit/types.h"

class CDialog;
class CDialogControl;

class CDataExchange {
  public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    const BOOL m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

    // The control of the next exchange; null if the dialog has none.
    CDialogControl* PrepareCtrl(int nIDC);
    // The same for a field, which Fail then hands the focus to.
    CDialogControl* PrepareEditCtrl(int nIDC);

    // Ends the exchange as refused, skipping the exchanges after this one:
    // the field prepared last gets the focus with its whole text selected,
    // and UpdateData gives FALSE.
    [[noreturn]] void Fail();

    // Thrown by Fail, caught by UpdateData.
    struct Failure {};

  private:
    CDialogControl* m_pLastEdit = nullptr;
};

// The radio buttons of the group that begins with nIDC, by their place in
// the group: filled, the one at value is checked and the others cleared;
// read, value is the place of the checked one, -1 if none is.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// A field holding a whole number: filled as "%d" writes it; read by
// ParseDialogInt, and a refused text is told to the player, then Fail.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
