// The application: one static object whose InitInstance makes and shows the
// main frame; the message loop ends with code 0 by Exit or the close box;
// caption-less message boxes carry the program file's name.
#include "res/resource.h"
#include "tests/ui/running_game.h"
#include "ui/main_frame.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

using AppTest = RunningGame;

TEST_F(AppTest, InitInstanceMakesTheShownMainFrameTheMainWindow) {
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CMainFrame)));
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetWidget()->windowTitle(), "Marnox Sudoku 1.0 VezoRiredar");
}

// Both ways start and end the same static theApp, so the second pass also shows that InitInstance
// works again after an earlier loop has ended.
TEST(AppLoopTest, ExitAndTheCloseBoxEndTheLoopWithCodeZeroAndFreeTheWindows) {
    struct Way {
        const char* name;
        std::function<void(CWnd*)> close;
    } ways[] = {{"Exit", [](CWnd* frame) { MenuItem(frame, ID_GAME_EXIT)->trigger(); }},
                {"close box", [](CWnd* frame) { frame->GetWidget()->close(); }}};
    for (const Way& way : ways) {
        ASSERT_TRUE(theApp.InitInstance());
        CWnd* frame = AfxGetMainWnd();
        // A QPointer turns null when its widget is destroyed, so the checks after Run need not
        // touch freed memory. The plain frame pointer must not be used once the loop has ended.
        const QPointer<QWidget> frameWidget = frame->GetWidget();
        const QPointer<QWidget> viewWidget = frame->GetDlgItem(AFX_IDW_PANE_FIRST)->GetWidget();
        // The zero timer fires only when events are processed, so the closing happens inside Run.
        // The lambda may hold locals by reference because Run returns before they go out of scope.
        QTimer::singleShot(0, frameWidget, [&] { way.close(frame); });
        // Should closing fail to end the loop, this ends it with another code.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        // The watchdog lives for one pass only: its destructor stops it, so it cannot end the loop
        // of the next pass.
        watchdog.start(10000);

        EXPECT_EQ(theApp.Run(), 0) << way.name;
        EXPECT_EQ(AfxGetMainWnd(), nullptr) << way.name;
        EXPECT_TRUE(frameWidget.isNull()) << way.name;
        EXPECT_TRUE(viewWidget.isNull()) << way.name;
    }
}

// The name comes from the running file, so each case runs the probe program as a process of its
// own, from a copy under that name. Only the last suffix is dropped: my.puzzle.bin gives
// my.puzzle.
TEST(AppNameTest, MessageBoxesWithoutCaptionCarryTheProgramFilesName) {
    struct Case {
        const char* file;
        const char* caption;
    } cases[] = {{"sudoku", "sudoku"},
                 {"puzzle-game", "puzzle-game"},
                 {"sudoku.EXE", "sudoku"},
                 {"my.puzzle.bin", "my.puzzle"}};
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Case& c : cases) {
        const QString program = QDir(folder.path()).filePath(c.file);
        // QFile::copy does not overwrite, so the file names in the table must differ.
        ASSERT_TRUE(QFile::copy(APP_NAME_PROBE, program)) << c.file;
        QProcess probe;
        probe.start(program, {});
        // False when the probe did not start or still runs after 30 seconds; its exit code and
        // output would then mean nothing.
        ASSERT_TRUE(probe.waitForFinished(30000)) << c.file;
        EXPECT_EQ(probe.exitCode(), 0) << c.file;
        EXPECT_EQ(probe.readAllStandardOutput().trimmed().toStdString(), c.caption) << c.file;
    }
}

} // namespace
