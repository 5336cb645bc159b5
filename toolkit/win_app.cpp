#include "toolkit/win_app.h"

#include "toolkit/dialog.h"
#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/deferred_icon_style.h"
#include "toolkit/qt/font_config_preload.h"
#include "toolkit/wayland/connection_end.h"
#include "toolkit/wnd.h"
#include "toolkit/x11/display_check.h"
#include "toolkit/x11/session_bus.h"
#include "toolkit/x11/shared_image_sync.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <filesystem>
#include <system_error>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_pApp = nullptr;

// The running executable, whatever argv[0] says.
std::string RunningProgramPath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

} // namespace

std::string AppNameFromPath(const std::string& path) {
    // Only the file name carries an extension; a dot in a folder name is not one.
    const std::size_t slash = path.find_last_of("/\\:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_strAppName(lpszAppName ? lpszAppName : AppNameFromPath(RunningProgramPath())) {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    const int code = QApplication::exec();
    // Windows destroyed during the last events are freed before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName() {
    return g_pApp ? g_pApp->m_strAppName.c_str() : "";
}

void AfxPostQuitMessage(int nExitCode) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [nExitCode] { QCoreApplication::exit(nExitCode); },
        Qt::QueuedConnection);
}

int AfxWinMain(int /*argc*/, char** argv) {
    ExitUnlessDisplayAvailable();
    KeepSessionBusFromBeingStarted();
    std::jthread fontConfig = PreloadFontConfig();
    // The program takes no arguments, and the library none of its own
    // (-qwindowtitle, -reverse, -stylesheet ...) either: it sees only the
    // program's name. Its environment variables still work.
    int libraryArgc = 1;
    char* libraryArgv[] = {argv[0], nullptr};
    QApplication application(libraryArgc, libraryArgv);
    fontConfig.join();
    QApplication::setStyle(new DeferredIconStyle);
    InstallAccessibleFactory();
    SyncSharedImagesWhenIdle();
    CWinApp* app = AfxGetApp();
    if (!app || !app->InitInstance())
        return 1;
    if (!AfxGetMainWnd() || !AfxGetMainWnd()->GetWidget()) {
        std::fprintf(stderr, "%s: the main window could not be created\n", AfxGetAppName());
        return 1;
    }
    PrepareDialogFontsWhenIdle();
    const int code = app->Run();
    EndHereOnWayland(code);
    return code;
}
