// The floor of start-up with our toolkit: an empty Qt 6 window with a menu
// bar and a status bar, as large as the game's first frame.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    window.statusBar()->showMessage(QString());
    window.resize(450, 500);
    window.show();
    return app.exec();
}
