#pragma once
// The About box: the program's icon and product line, a copyright line, a
// note on the free edition, OK, and HomePage, which opens the maker's home
// page in the web browser while the box stays open.

#include "toolkit/dialog.h"

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

  protected:
    // No control is bound to a member.
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnHomePage();

    DECLARE_MESSAGE_MAP()
};
