#pragma once
// The application: the one static object that the toolkit starts. It creates
// and shows the main frame and answers the About command.

#include "toolkit/win_app.h"

class CSudokuApp : public CWinApp {
  public:
    // No name of its own: the application is named after its program file.
    CSudokuApp();
    ~CSudokuApp() override;

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CSudokuApp theApp;
