// Runs the display check's probe program without a usable display and with
// one, and looks at what a person at the terminal would see.

#include "tests/support/private_x_server.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test launches the probe as a child process through RunWithEnvironment, because a failing
// check ends the program it runs in. The child gets a chosen set of environment variables, and the
// resulting Outcome holds how it ended, its exit code and its standard error. Two parameter tables
// cover the failures, one for displays that are absent or have no server and one for broken
// platform plugins. The remaining tests give the probe a plugin folder of its own, or expect it to
// start and hand the Outcome to ExpectStarted.
struct Outcome {
    QProcess::ExitStatus status;
    int exitCode;
    QString errors;
};

// Runs `command` in this test's environment less every variable that names a
// display or platform, plus `variables` ("NAME=value").
Outcome RunWithEnvironment(const QStringList& command, const QStringList& variables) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The removal comes before the insertion below, so a case can still set any of these four
    // itself, while nothing leaks in from the desktop the tests run on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& variable : variables) {
        // Only the first '=' separates name from value, so a value may contain more of them.
        // "DISPLAY=" yields the name with an empty value: the variable is then set but empty,
        // which is a different case from a removed one.
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(command.first(), command.mid(1));
    process.waitForFinished(60'000);
    return {process.exitStatus(), process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The program's path without arguments. DISPLAY_CHECK_PROBE has to expand to a string literal,
// since QStringLiteral accepts nothing else.
const QStringList kProbe{QStringLiteral(DISPLAY_CHECK_PROBE)};

struct MissingDisplay {
    const char* name;
    QStringList variables;
};

// GoogleTest finds this by the argument's namespace and uses it to show the parameter of a failing
// test; it has to stay in the same namespace as the struct.
void PrintTo(const MissingDisplay& missing, std::ostream* out) {
    *out << missing.name;
}

class WithoutUsableDisplay : public testing::TestWithParam<MissingDisplay> {};

TEST_P(WithoutUsableDisplay, SaysSoInOneLineAndExitsWithStatusOne) {
    const Outcome outcome = RunWithEnvironment(kProbe, GetParam().variables);
    // Checked besides the exit code, because the code means nothing after a crash.
    EXPECT_EQ(outcome.status, QProcess::NormalExit) << "crashed or aborted";
    EXPECT_EQ(outcome.exitCode, 1);
    // One newline in all, and that at the very end, means a single complete line: a further
    // message from Qt or a plugin would fail here too.
    EXPECT_EQ(outcome.errors.count(u'\n'), 1) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.endsWith(u'\n'));
    EXPECT_TRUE(outcome.errors.contains(QLatin1String("graphical display")));
    // The spaces matter: WAYLAND_DISPLAY contains DISPLAY, but after an underscore, so it cannot
    // satisfy this check by itself.
    EXPECT_TRUE(outcome.errors.contains(QLatin1String(" DISPLAY ")));
    EXPECT_TRUE(outcome.errors.contains(QLatin1String("WAYLAND_DISPLAY")));
}

// The 987 names stand for displays nobody serves, so these cases get past "is a variable set" and
// fail only at connecting. Each name becomes part of a test's name and so must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    DisplayCheck, WithoutUsableDisplay,
    testing::Values(MissingDisplay{"NoneNamed", {}},
                    MissingDisplay{"EmptyNamesCountAsNone", {"DISPLAY=", "WAYLAND_DISPLAY="}},
                    MissingDisplay{"X11DisplayWithNoServer", {"DISPLAY=:987"}},
                    MissingDisplay{"WaylandDisplayWithNoServer", {"WAYLAND_DISPLAY=wayland-987"}},
                    MissingDisplay{"WaylandSessionWithNoServer",
                                   {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-987"}}),
    [](const testing::TestParamInfo<MissingDisplay>& info) { return info.param.name; });

// A platform plugin that is not there, or that is there but cannot start,
// is named in one line of its own, which does not send the player to DISPLAY.
struct BrokenPlatform {
    const char* name;
    QStringList variables;
    // Text the error line must contain word for word, quotation marks included.
    const char* says;
};

void PrintTo(const BrokenPlatform& broken, std::ostream* out) {
    *out << broken.name;
}

class WithBrokenPlatform : public testing::TestWithParam<BrokenPlatform> {};

TEST_P(WithBrokenPlatform, SaysWhichInOneLineAndExitsWithStatusOne) {
    // Removed with its contents when the test returns, so it has to outlive the probe's run.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A screen configuration naming a device that no machine has.
    QFile kmsConfig(folder.filePath(QStringLiteral("kms.json")));
    ASSERT_TRUE(kmsConfig.open(QIODevice::WriteOnly));
    kmsConfig.write(R"({"device": "/nonexistent/dri/card0"})");
    // Closing writes the buffered text out before the probe, another process, opens the file.
    kmsConfig.close();
    QStringList variables = GetParam().variables;
    // Set for every case, but it matters only to the one that selects eglfs.
    variables << QStringLiteral("QT_QPA_EGLFS_KMS_CONFIG=") + kmsConfig.fileName();

    const Outcome outcome = RunWithEnvironment(kProbe, variables);
    EXPECT_EQ(outcome.status, QProcess::NormalExit) << "crashed or aborted";
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.errors.count(u'\n'), 1) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.errors.contains(QLatin1String(GetParam().says)))
        << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains(QLatin1String(" DISPLAY ")))
        << outcome.errors.toStdString();
}

// The second case adds a display without a server to a plugin that is not installed: the plugin
// must still be what is reported. The third names an integration that reads the screen
// configuration written above, and so fails on its device.
INSTANTIATE_TEST_SUITE_P(
    DisplayCheck, WithBrokenPlatform,
    testing::Values(BrokenPlatform{"NotInstalled",
                                   {"QT_QPA_PLATFORM=nonexistent"},
                                   "\"nonexistent\" that QT_QPA_PLATFORM names is not installed"},
                    BrokenPlatform{"NotInstalledBesideADisplay",
                                   {"QT_QPA_PLATFORM=nonexistent", "DISPLAY=:987"},
                                   "installed are: "},
                    BrokenPlatform{"FailsToStart",
                                   {"QT_QPA_PLATFORM=eglfs", "QT_QPA_EGLFS_INTEGRATION=eglfs_kms"},
                                   "\"eglfs\" could not be started: "}),
    [](const testing::TestParamInfo<BrokenPlatform>& info) { return info.param.name; });

// A Wayland session on a machine without Qt's Wayland plugin: the probe, run
// from a folder whose qt.conf gives it a plugin folder with the X11 plugin
// alone, is told what is missing and which package has it, and nothing of
// QT_QPA_PLATFORM, which nobody set.
TEST(DisplayCheck, NamesTheMissingWaylandPluginInAWaylandSession) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Qt looks for platform plugins in the "platforms" subfolder of its plugin folder.
    const QString platforms = folder.filePath(QStringLiteral("plugins/platforms"));
    ASSERT_TRUE(QDir().mkpath(platforms));
    const QString xcb =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
    ASSERT_TRUE(QFile::link(xcb, platforms + QStringLiteral("/libqxcb.so"))) << xcb.toStdString();
    QFile config(folder.filePath(QStringLiteral("qt.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[Paths]\nPlugins=" + folder.filePath(QStringLiteral("plugins")).toUtf8() + "\n");
    config.close();
    const QString probe = folder.filePath(QStringLiteral("probe"));
    // A copy rather than a link: Qt reads the qt.conf in the executable's own folder, and a link
    // would resolve to the folder of the original.
    ASSERT_TRUE(QFile::copy(kProbe.first(), probe));

    // WAYLAND_DISPLAY alone must already count as a Wayland session; the second round adds the
    // session type. Neither sets DISPLAY, hence "no X display" in the message.
    for (const QStringList& session :
         {QStringList{"WAYLAND_DISPLAY=wayland-987"},
          QStringList{"WAYLAND_DISPLAY=wayland-987", "XDG_SESSION_TYPE=wayland"}}) {
        const Outcome outcome = RunWithEnvironment({probe}, session);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.errors.count(u'\n'), 1) << outcome.errors.toStdString();
        for (const char* says :
             {"Wayland session", "Wayland platform plugin", "qt6-wayland", "no X display"}) {
            EXPECT_TRUE(outcome.errors.contains(QLatin1String(says)))
                << outcome.errors.toStdString();
        }
        EXPECT_FALSE(outcome.errors.contains(QLatin1String("QT_QPA_PLATFORM")))
            << outcome.errors.toStdString();
    }
}

// The probe returns 0 only after its QApplication has been constructed, so the exit code shows
// that the platform really started.
void ExpectStarted(const Outcome& outcome) {
    EXPECT_EQ(outcome.status, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains(QLatin1String("graphical display")));
}

TEST(DisplayCheck, LeavesAPlatformChosenByTheUserAlone) {
    ExpectStarted(RunWithEnvironment(kProbe, {"QT_QPA_PLATFORM=offscreen"}));
}

TEST(DisplayCheck, StartsOnARealX11Display) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    PrivateXServer server;
    ASSERT_TRUE(server.Start()) << "Xvfb did not start";
    // RunWithEnvironment strips DISPLAY from the inherited environment, so it has to be passed on
    // explicitly, and read only once the server has started.
    ExpectStarted(
        RunWithEnvironment(kProbe, {QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY")}));
}

} // namespace
