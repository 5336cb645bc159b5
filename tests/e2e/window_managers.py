"""The window managers players use, each started on a test's X server with
a configuration of its own in the server's work folder, and one small
manager of our own that promises an answer it never gives.

start(kind, display, workdir) starts one and returns its process once it
manages the screen: it owns the screen's manager selection and names its
check window on the root (_NET_SUPPORTING_WM_CHECK), polled for.
"""

import os
import signal
import subprocess
import sys

from Xlib import X, display as xdisplay, error as xerror

import desktop

I3_CONFIG = """\
# i3 config file (v4)
font pango:DejaVu Sans 8
ipc-socket {workdir}/i3-ipc.sock
focus_follows_mouse no
"""
I3_FLOATING = 'for_window [class=".*"] floating enable\n'

FLUXBOX_INIT = """\
session.configVersion: 13
session.styleOverlay: {workdir}/.fluxbox/overlay
session.screen0.rootCommand:
session.screen0.toolbar.visible: false
session.screen0.slit.autoHide: true
session.screen0.workspaces: 1
session.styleFile: /usr/share/fluxbox/styles/Emerge
"""

KWIN_CONFIG = """\
[Compositing]
Enabled=false

[org.kde.kdecoration2]
library=org.kde.breeze
"""


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def _i3(workdir, floating):
    path = os.path.join(workdir, "i3.config")
    _write(path, I3_CONFIG.format(workdir=workdir) + (I3_FLOATING if floating else ""))
    return ["i3", "-c", path]


def _fluxbox(workdir):
    path = os.path.join(workdir, ".fluxbox", "init")
    _write(path, FLUXBOX_INIT.format(workdir=workdir))
    # No wallpaper, whose setter would open a window of its own.
    _write(os.path.join(workdir, ".fluxbox", "overlay"), "background: none\n")
    return ["fluxbox", "-rc", path]


def _kwin(workdir):
    _write(os.path.join(workdir, "config", "kwinrc"), KWIN_CONFIG)
    # kwin wants a session bus: one of its own, ended with it.
    return ["dbus-run-session", "--", "kwin_x11", "--replace"]


def _xfwm4(workdir):
    return ["dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"]


def _openbox(workdir):
    return ["openbox", "--sm-disable"]


def _silent_extents(workdir):
    return [sys.executable, os.path.abspath(__file__), "--silent-extents"]


COMMANDS = {
    "openbox": _openbox,
    "i3": lambda workdir: _i3(workdir, floating=False),
    "i3-floating": lambda workdir: _i3(workdir, floating=True),
    "fluxbox": _fluxbox,
    "kwin": _kwin,
    "xfwm4": _xfwm4,
    "silent-extents": _silent_extents,
}


def manages(x, root):
    """Whether a manager has named its check window on the root (not every
    one takes the manager selection too)."""
    check = root.get_full_property(x.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
    if not check or not check.value:
        return False
    try:
        x.create_resource_object("window", check.value[0]).get_geometry()
    except xerror.XError:
        return False
    return True


def environment(display, workdir):
    """A manager's environment: its home and configuration in workdir."""
    env = dict(os.environ, DISPLAY=display, HOME=workdir,
               XDG_CONFIG_HOME=os.path.join(workdir, "config"),
               XDG_RUNTIME_DIR=os.path.join(workdir, "runtime"),
               QT_QPA_PLATFORM="xcb",
               NO_AT_BRIDGE="1")  # no accessibility bus
    for name in ("DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR"):
        env.pop(name, None)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env


def start(kind, display, workdir):
    env = environment(display, workdir)
    log = open(os.path.join(workdir, f"{kind}.log"), "wb")
    # A session of its own, so that stopping it reaches a bus it started.
    process = subprocess.Popen(COMMANDS[kind](workdir), env=env, stdout=log, stderr=log,
                               start_new_session=True)
    x = xdisplay.Display(display)
    try:
        def running():
            if process.poll() is not None:
                with open(log.name, errors="replace") as f:
                    raise RuntimeError(f"{kind} ended with {process.returncode}: {f.read()}")
            return True
        desktop.wait_until(lambda: running() and manages(x, x.screen().root),
                           what=f"{kind} to manage the screen")
        wait_until_windows_are_shown(x, running, kind)
    finally:
        x.close()
    return process


def wait_until_windows_are_shown(x, running, kind):
    """Returns once the manager shows a window mapped now. Some name their
    check window before they handle requests, and a window mapped in
    between (on a busy machine, openbox's first one) is never shown; so a
    probe window is mapped, again until shown, and then destroyed."""
    probe = x.screen().root.create_window(0, 0, 16, 16, 0, X.CopyFromParent)
    probe.set_wm_name("window manager probe")
    try:
        def shown():
            running()
            if probe.get_attributes().map_state == X.IsViewable:
                return True
            probe.map()
            x.sync()
            return False
        desktop.wait_until(shown, interval=0.2, what=f"{kind} to show a window")
    finally:
        probe.destroy()
        x.sync()


def stop(process):
    """Ends a manager started here with what it started (a bus of its own),
    and whatever a manager that restarts itself after a crash has become."""
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait()


# --- a manager that lists the decorations request and never answers it ------

def _run_silent_extents():
    """Maps and configures windows as asked, without decorations, and
    publishes their (empty) extents only once they are mapped, never in
    answer to _NET_REQUEST_FRAME_EXTENTS, which it lists as supported."""
    x = xdisplay.Display()
    root = x.screen().root
    atom = x.intern_atom
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    for window in (root, check):
        window.change_property(atom("_NET_SUPPORTING_WM_CHECK"), atom("WINDOW"), 32, [check.id])
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"silent-extents")
    root.change_property(atom("_NET_SUPPORTED"), atom("ATOM"), 32,
                         [atom(n) for n in ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                            "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS")])
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    check.set_selection_owner(atom("WM_S0"), X.CurrentTime)
    x.sync()
    while True:
        ev = x.next_event()
        try:
            if ev.type == X.MapRequest:
                ev.window.map()
                ev.window.change_property(atom("_NET_FRAME_EXTENTS"), atom("CARDINAL"), 32,
                                          [0, 0, 0, 0])
            elif ev.type == X.ConfigureRequest:
                values = {name: getattr(ev, name)
                          for name, bit in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                                            ("height", X.CWHeight))
                          if ev.value_mask & bit}
                ev.window.configure(**values)
            x.flush()
        except xerror.XError:
            pass


if __name__ == "__main__" and sys.argv[1:] == ["--silent-extents"]:
    _run_silent_extents()
elif __name__ == "__main__" and sys.argv[1:2] == ["--run"] and len(sys.argv) == 4:
    # For the benchmarks: window_managers.py --run KIND WORKDIR becomes that
    # manager on $DISPLAY, its configuration in WORKDIR.
    _kind, _workdir = sys.argv[2:]
    _command = COMMANDS[_kind](_workdir)
    os.execvpe(_command[0], _command, environment(os.environ["DISPLAY"], _workdir))
