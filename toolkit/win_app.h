#pragma once
// The application: one static object, made before the toolkit starts, whose
// InitInstance creates the main window and whose message loop runs the program.

#include "toolkit/cmd_target.h"

#include <string>

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

  public:
    // With no name, the application is named after its program file.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // Runs the message loop until the main window is gone; its exit code.
    virtual int Run();

    CWnd* m_pMainWnd = nullptr;
    std::string m_strAppName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// Ends the message loop with the code once control returns to it.
void AfxPostQuitMessage(int nExitCode);
// The program file's name without directory and extension.
std::string AppNameFromPath(const std::string& path);
// Start-up: the Qt application, InitInstance and the message loop.
int AfxWinMain(int argc, char** argv);
