#include "toolkit/x11/session_bus.h"

#include "toolkit/x11/x11_calls.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
// Not an address of any transport: connecting fails at once, without a
// socket opened or a program started.
constexpr const char* kNoBus = "disabled:";

bool g_addressSet = false;

// The user's own bus, where a session manager keeps one.
bool RuntimeFolderHasBus() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat status {};
    return stat((runtime + "/bus").constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

std::string MachineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream file(path);
        if (std::string id; file >> id)
            return id;
    }
    return {};
}

// A bus started for the display before, by another program, is named by
// the owner of a selection on the display, which the D-Bus library would
// find and join.
bool DisplayHasBus() {
    const passwd* user = getpwuid(getuid());
    const std::string machine = MachineId();
    if (!user || machine.empty())
        return false;
    const std::string selection =
        std::string("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + "_" + machine;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return false;
    const xcb_atom_t atom = ExistingAtom(connection.get(), selection.c_str());
    if (atom == XCB_ATOM_NONE)
        return false; // nobody ever named the selection
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection.get(), xcb_get_selection_owner(connection.get(), atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

void KeepSessionBusFromBeingStarted() {
    // Without an X display the library starts no bus.
    if (!qEnvironmentVariableIsEmpty(kAddressVariable) || qEnvironmentVariableIsEmpty("DISPLAY") ||
        RuntimeFolderHasBus() || DisplayHasBus())
        return;
    g_addressSet = qputenv(kAddressVariable, kNoBus);
}

StartedProgramsEnvironment::StartedProgramsEnvironment() {
    if (g_addressSet)
        qunsetenv(kAddressVariable);
}

StartedProgramsEnvironment::~StartedProgramsEnvironment() {
    if (g_addressSet)
        qputenv(kAddressVariable, kNoBus);
}
