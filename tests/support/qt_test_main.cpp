// Test entry point for widget tests: one QApplication for the whole program,
// on the headless platform unless the caller chose another. A caller that
// chose X11 without naming a display gets an X server of the program's own.
#include "tests/support/private_x_server.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// Qt keeps caches (fonts, styles) alive until exit; they are not our leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrivateXServer xServer;
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY") &&
        !xServer.Start()) {
        std::fputs("Xvfb did not start\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
