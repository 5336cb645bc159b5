#include "ui/about_dlg.h"

#include "res/home_page.h"
#include "res/resource.h"
#include "toolkit/shell_execute.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_BN_CLICKED(IDC_HOMEPAGE, OnHomePage)
END_MESSAGE_MAP()

// Whether the browser could be started is not the About box's concern.
void CAboutDlg::OnHomePage() {
    ShellExecuteA(nullptr, "open", kHomePage, nullptr, nullptr, SW_SHOWNORMAL);
}
