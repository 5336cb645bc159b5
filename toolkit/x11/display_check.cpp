#include "toolkit/x11/display_check.h"

#include "toolkit/x11/x11_calls.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <cerrno> // program_invocation_short_name, the name the program was started by
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// A message the windowing library sent while starting up, kept until it is
// known whether start-up succeeds. Qt's categories, file and function names
// are string literals, so holding the pointers is safe.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
bool g_startingUp = true;
std::vector<HeldMessage> g_heldMessages;

// While starting up, standard error goes to a file of its own, since the
// platform plugins' libraries write to it directly: the real one is kept here.
int g_realStderr = -1;
std::FILE* g_startUpStderr = nullptr;

void HoldStderr() {
    std::fflush(stderr);
    g_startUpStderr = std::tmpfile();
    g_realStderr = g_startUpStderr ? dup(STDERR_FILENO) : -1;
    if (g_realStderr == -1 || dup2(fileno(g_startUpStderr), STDERR_FILENO) == -1) {
        if (g_startUpStderr)
            std::fclose(g_startUpStderr);
        g_startUpStderr = nullptr;
    }
}

// What the libraries wrote to standard error while it was held.
QString StartUpStderr() {
    if (!g_startUpStderr)
        return {};
    std::fflush(stderr);
    QByteArray written;
    char buffer[4096];
    std::rewind(g_startUpStderr);
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, g_startUpStderr))
        written.append(buffer, static_cast<qsizetype>(count));
    return QString::fromLocal8Bit(written);
}

// Puts the real standard error back, passing on what was held if asked to.
void ReleaseStderr(bool passOn) {
    if (!g_startUpStderr)
        return;
    const QByteArray written = passOn ? StartUpStderr().toLocal8Bit() : QByteArray();
    std::fflush(stderr);
    dup2(g_realStderr, STDERR_FILENO);
    close(g_realStderr);
    std::fclose(g_startUpStderr);
    g_startUpStderr = nullptr;
    std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), stderr);
}

[[noreturn]] void ExitSaying(const QString& line) {
    // The library's threads may notice a lost display at once: one says it,
    // the others wait for the end.
    static std::atomic_flag saying;
    if (saying.test_and_set())
        for (;;)
            pause();
    ReleaseStderr(false);
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.toLocal8Bit().constData());
    std::fflush(stderr);
    // Straight out: the failure happens inside the application object's
    // construction, or on the library's own threads, where running the usual
    // clean-up is not safe.
    std::_Exit(1);
}

[[noreturn]] void ExitForMissingDisplay() {
    ExitSaying(
        QStringLiteral("needs a graphical display but none could be opened; set DISPLAY or "
                       "WAYLAND_DISPLAY, for example by starting it from a desktop session"));
}

// Everything said while starting up, the fatal text last.
QString StartUpTexts(const QString& fatal) {
    QStringList texts;
    for (const HeldMessage& held : g_heldMessages)
        texts << held.text;
    texts << StartUpStderr() << fatal;
    return texts.join(u'\n');
}

QString QuotedAfter(const QString& texts, const QString& lead) {
    const QRegularExpression quoted(QRegularExpression::escape(lead) +
                                    QStringLiteral(" \"([^\"]*)\""));
    return quoted.match(texts).captured(1);
}

QString NamedPlatform(const QString& texts) {
    const QString named = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!named.isEmpty())
        return named;
    return QuotedAfter(texts, QStringLiteral("Could not load the Qt platform plugin"));
}

bool DisplayCouldNotBeOpened(const QString& texts) {
    for (const char* sign :
         {"could not connect to display", "Failed to create wl_display",
          "Failed to connect to Wayland display", "XDG_RUNTIME_DIR is invalid"}) {
        if (texts.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A fatal message while starting up: no display, no such platform plugin, or
// a plugin that is there but does not start. One line each.
[[noreturn]] void ExitForFailedStartUp(const QString& fatal) {
    const QString texts = StartUpTexts(fatal);
    const QString missing =
        QuotedAfter(texts, QStringLiteral("Could not find the Qt platform plugin"));
    // Unasked, the library tries Wayland first in a Wayland session, then X11.
    if (missing.startsWith(QLatin1String("wayland")) &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        ExitSaying(QStringLiteral("this is a Wayland session (WAYLAND_DISPLAY is set), but Qt's "
                                  "Wayland platform plugin is not installed (the Debian package "
                                  "qt6-wayland), and there is no X display (DISPLAY is not set)"));
    }
    if (!missing.isEmpty()) {
        const QRegularExpression available(
            QStringLiteral("Available platform plugins are: ([^.\\n]*)"));
        ExitSaying(QStringLiteral("the graphical platform \"%1\" that QT_QPA_PLATFORM names is not "
                                  "installed; installed are: %2")
                       .arg(missing, available.match(texts).captured(1)));
    }
    const QString platform = NamedPlatform(texts);
    if (platform.isEmpty() || DisplayCouldNotBeOpened(texts))
        ExitForMissingDisplay();
    const QString reason = fatal.contains(QLatin1String("platform plugin"))
                               ? QStringLiteral("its plugin could not be loaded")
                               : fatal.section(u'\n', 0, 0).trimmed();
    ExitSaying(QStringLiteral("the graphical platform \"%1\" could not be started: %2")
                   .arg(platform, reason));
}

// The display server went away while the game ran: one line, whether the
// library noticed it in its event reader or in a request of its own (which
// would go on to the display library's own three-line report).
[[noreturn]] void ExitForLostDisplay() {
    ExitSaying(QStringLiteral("lost its connection to the graphical display (the display server "
                              "ended or went away), so the game had to end"));
}

bool IsLostDisplayMessage(const QString& text) {
    return text.startsWith(QLatin1String("The X11 connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

// A request of the library's own that fails because the X server has gone
// says so in a warning of its own before the loss is noticed: the connection
// tells which it was. Asked only on the main thread, while the application
// object and its platform are whole.
bool X11ConnectionBroken() {
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return false;
    xcb_connection_t* connection = X11Connection();
    return connection && xcb_connection_has_error(connection);
}

// Start-up's messages are held until it is known whether it succeeds, so
// that a failed start shows only our one line.
void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_startingUp && type == QtFatalMsg)
        ExitForFailedStartUp(text);
    if (g_startingUp) {
        g_heldMessages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    if (IsLostDisplayMessage(text) || X11ConnectionBroken())
        ExitForLostDisplay();
    g_previousHandler(type, context, text);
}

// Runs once the application object has been constructed, its platform and
// display open: passes on whatever was said meanwhile.
void EndStartUp() {
    g_startingUp = false;
    ReleaseStderr(true);
    for (const HeldMessage& held : g_heldMessages) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        g_previousHandler(held.type, context, held.text);
    }
    g_heldMessages.clear();
}

void IgnoreBrokenPipe(int) {}

// The X11 library writes its requests without asking to be spared the signal
// for a socket whose far end has closed, so a request made just as the server
// goes would end the game silently. With the signal caught, the write fails
// and the loss is told like any other. A handler, not SIG_IGN, so that the
// programs the game starts (the browser opener) get the default again.
void SurviveBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = IgnoreBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

void ExitUnlessDisplayAvailable() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        ExitForMissingDisplay();
    }
    SurviveBrokenPipes();
    g_previousHandler = qInstallMessageHandler(HandleMessage);
    HoldStderr();
    qAddPreRoutine(EndStartUp);
}
