// Starts the windowing library the way the game does, after the display
// check, and ends as soon as that has succeeded.

#include "toolkit/x11/display_check.h"

#include <QApplication>

int main(int argc, char** argv) {
    ExitUnlessDisplayAvailable();
    QApplication application(argc, argv);
    return 0;
}
