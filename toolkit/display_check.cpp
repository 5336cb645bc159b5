#include "toolkit/display_check.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cerrno> // program_invocation_short_name, the name the program was started by
#include <cstdio>
#include <cstdlib>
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

[[noreturn]] void ExitForMissingDisplay() {
    std::fprintf(stderr,
                 "%s: needs a graphical display but none could be opened; set DISPLAY or "
                 "WAYLAND_DISPLAY, for example by starting it from a desktop session\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    // Straight out: the failure happens inside the application object's
    // construction, where running the usual clean-up is not safe.
    std::_Exit(1);
}

// The display server went away while the game ran: one line, whether the
// library noticed it in its event reader or in a request of its own (which
// would go on to the display library's own three-line report).
[[noreturn]] void ExitForLostDisplay() {
    std::fprintf(stderr,
                 "%s: lost its connection to the graphical display (the display server "
                 "ended or went away), so the game had to end\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    std::_Exit(1);
}

bool IsLostDisplayMessage(const QString& text) {
    return text.startsWith(QLatin1String("The X11 connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection broke")) ||
           text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

bool IsPlatformMessage(const QMessageLogContext& context) {
    return context.category && QByteArray(context.category).startsWith("qt.qpa");
}

// The library's start-up reports a display it cannot open as a few warnings
// from its platform layer followed by a fatal "no platform plugin could be
// initialized". The warnings are held until start-up ends, so that a failed
// start shows only our one line.
void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!g_startingUp && IsLostDisplayMessage(text))
        ExitForLostDisplay();
    if (g_startingUp && type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        ExitForMissingDisplay();
    }
    if (g_startingUp && type != QtFatalMsg && IsPlatformMessage(context)) {
        g_heldMessages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    g_previousHandler(type, context, text);
}

// Runs once the application object has been constructed, its platform and
// display open: passes on whatever the platform layer said meanwhile.
void EndStartUp() {
    g_startingUp = false;
    for (const HeldMessage& held : g_heldMessages) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        g_previousHandler(held.type, context, held.text);
    }
    g_heldMessages.clear();
}

} // namespace

void ExitUnlessDisplayAvailable() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        ExitForMissingDisplay();
    }
    g_previousHandler = qInstallMessageHandler(HandleMessage);
    qAddPreRoutine(EndStartUp);
}
