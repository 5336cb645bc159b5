// Shows a message box without a caption of its own, as the game's "Well
// Done!" box is, prints the caption it got and dismisses it. The program's
// application object is the game's, so the caption is the game's name for
// a program file of this one's name.
#include "toolkit/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("%s\n", box->windowTitle().toUtf8().constData());
            box->accept();
        }
    });
    poll.start(10);
    AfxMessageBox("Well Done!");
    return 0;
}
