// Test entry point for widget tests: one QApplication for the whole program,
// on the headless platform unless the caller chose another.
#include <QApplication>
#include <gtest/gtest.h>

// Qt keeps caches (fonts, styles) alive until exit; they are not our leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
