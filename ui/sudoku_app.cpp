#include "ui/sudoku_app.h"

#include "res/resource.h"
#include "res/version.h"
#include "ui/about_dlg.h"
#include "ui/main_frame.h"

#include <QGuiApplication>

namespace {

constexpr DWORD kMainFrameStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | FWS_ADDTOTITLE;
constexpr const char* kTitle = "Marnox Sudoku 1.0 VezoRiredar";

} // namespace

BEGIN_MESSAGE_MAP(CSudokuApp, CWinApp)
ON_COMMAND(ID_HELP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

CSudokuApp theApp;

CSudokuApp::CSudokuApp() : CWinApp(nullptr) {
    // Lets desktops match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopEntryName));
}

CSudokuApp::~CSudokuApp() = default;

BOOL CSudokuApp::InitInstance() {
    auto* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    // A frame whose creation failed is no window to show; the toolkit then
    // reports that the main window is missing.
    if (!pFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
        return TRUE;
    pFrame->SetWindowText(kTitle);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return TRUE;
}

void CSudokuApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
