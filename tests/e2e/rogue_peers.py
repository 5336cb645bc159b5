"""Other X clients that do not play by the rules, each run as a process of
its own on the game's server (python3 rogue_peers.py ROLE DISPLAY ...), so
that its work does not share the test's interpreter or connection. Each
prints one line per thing it counts, flushed at once, for the test to read.

  insistent-manager DISPLAY
      A window manager that maximizes every window it maps and puts the
      maximized state back each time the window has it taken off. It
      refuses moves and resizes of a maximized window, as managers do.
      Prints "request" for every request to take the state off.
  maximize-again DISPLAY WINDOW SECONDS
      A client that asks the window manager to maximize WINDOW and asks
      again each time the state has settled unmaximized, for SECONDS.
      Prints "round" for every request after the first.
  flood DISPLAY WINDOW KIND COUNT
      Changes WINDOW's _NET_WM_STATE COUNT times (KIND "state": maximized,
      then not, and so on) or sends it COUNT ConfigureNotify events of
      changing sizes (KIND "configure"), as fast as the server takes them.
      Prints "done" and the seconds it took at the end.

As a module it also gives what the tests and benchmarks read of a program
from outside: its CPU time and how soon it answers a ping.
"""

import os
import sys
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event

ADD = 1  # a _NET_WM_STATE request's action: add the states
SETTLED = 0.02  # seconds without a change after which a state is taken as answered


def cpu_seconds(pid):
    """User and system time a process has spent so far."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def answer_time(server, window, timeout=120.0):
    """Seconds until the program of a window answers the window manager's
    ping on it, as a manager tells a program that still answers."""
    x = xdisplay.Display(server.name)
    try:
        root = x.screen().root
        # Qt answers on the root with the mask of its structure events.
        root.change_attributes(event_mask=X.StructureNotifyMask)
        ping, stamp = x.intern_atom("_NET_WM_PING"), int(time.monotonic() * 1000) & 0xFFFFFFFF
        target = x.create_resource_object("window", window.id)
        target.send_event(event.ClientMessage(window=target, client_type=x.intern_atom("WM_PROTOCOLS"),
                                              data=(32, [ping, stamp, window.id, 0, 0])))
        x.flush()
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            while x.pending_events():
                e = x.next_event()
                if e.type == X.ClientMessage and list(e.data[1][:2]) == [ping, stamp]:
                    return time.monotonic() - start
            time.sleep(0.002)
        raise TimeoutError(f"no answer to a ping within {timeout} s")
    finally:
        x.close()


def say(word):
    print(word, flush=True)


class InsistentManager:
    def __init__(self, name):
        self.x = xdisplay.Display(name)
        self.root = self.x.screen().root
        self.x.set_error_handler(lambda *args: None)  # windows come and go
        atom = self.x.intern_atom
        self.state = atom("_NET_WM_STATE")
        self.maximized = [atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ")]
        self.root.change_attributes(event_mask=X.SubstructureRedirectMask
                                    | X.SubstructureNotifyMask)
        self.x.sync()
        check = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        check.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
        check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"insistent")
        self.root.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
        self.root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                                  [self.state, *self.maximized])
        self.wm_state = atom("WM_STATE")
        screen = self.x.screen()
        self.screen_size = (screen.width_in_pixels, screen.height_in_pixels)
        self.x.sync()

    def states(self, window):
        value = window.get_full_property(self.state, Xatom.ATOM)
        return list(value.value) if value else []

    def maximize(self, window):
        states = [s for s in self.states(window) if s not in self.maximized]
        window.change_property(self.state, Xatom.ATOM, 32, states + self.maximized)
        window.configure(x=0, y=0, width=self.screen_size[0], height=self.screen_size[1])

    def run(self):
        while True:
            e = self.x.next_event()
            if e.type == X.MapRequest:
                e.window.change_property(self.wm_state, self.wm_state, 32, [1, X.NONE])
                self.maximize(e.window)
                e.window.map()
            elif e.type == X.ConfigureRequest:
                self.configure(e)
            elif e.type == X.ClientMessage and e.client_type == self.state:
                action, first, second = e.data[1][:3]
                if action != ADD and {first, second} & set(self.maximized):
                    say("request")
                    # Off, as asked, and back on at once.
                    kept = [s for s in self.states(e.window) if s not in self.maximized]
                    e.window.change_property(self.state, Xatom.ATOM, 32, kept)
                    self.maximize(e.window)
            self.x.flush()

    def configure(self, request):
        window = request.window
        if set(self.maximized) <= set(self.states(window)):
            # Refused: the window is told the geometry it keeps.
            g = window.get_geometry()
            window.send_event(event.ConfigureNotify(
                window=window, event=window, x=g.x, y=g.y, width=g.width, height=g.height,
                border_width=0, above_sibling=X.NONE, override=False),
                event_mask=X.StructureNotifyMask)
            return
        fields = {}
        for name, bit in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                          ("height", X.CWHeight)):
            if request.value_mask & bit:
                fields[name] = getattr(request, name)
        window.configure(**fields)


def ask_to_maximize(x, window):
    atom = x.intern_atom
    message = event.ClientMessage(
        window=window, client_type=atom("_NET_WM_STATE"),
        data=(32, [ADD, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                   atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1, 0]))
    x.screen().root.send_event(message, event_mask=X.SubstructureRedirectMask
                               | X.SubstructureNotifyMask)
    x.flush()


def maximize_again(name, window_id, seconds):
    x = xdisplay.Display(name)
    window = x.create_resource_object("window", window_id)
    state = x.intern_atom("_NET_WM_STATE")
    both = {x.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            x.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")}
    window.change_attributes(event_mask=X.PropertyChangeMask)
    ask_to_maximize(x, window)
    changed_at = None  # the latest change not looked at yet
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while x.pending_events():
            e = x.next_event()
            if e.type == X.PropertyNotify and e.atom == state:
                changed_at = time.monotonic()
        # Once the changes have settled with neither axis left: a manager
        # may take the two off one by one, on a busy machine far apart, and
        # that is one refusal.
        if changed_at is not None and time.monotonic() - changed_at > SETTLED:
            changed_at = None
            value = window.get_full_property(state, Xatom.ATOM)
            if not both & set(value.value if value else []):
                say("round")
                ask_to_maximize(x, window)
        time.sleep(0.001)


def flood(name, window_id, kind, count):
    x = xdisplay.Display(name)
    window = x.create_resource_object("window", window_id)
    state = x.intern_atom("_NET_WM_STATE")
    maximized = [x.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                 x.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")]
    start = time.monotonic()
    for n in range(1, count + 1):
        if kind == "state":
            window.change_property(state, Xatom.ATOM, 32, maximized if n % 2 else [])
        else:
            window.send_event(event.ConfigureNotify(
                window=window, event=window, x=100, y=100, width=400 + n % 200,
                height=450 + n % 150, border_width=0, above_sibling=X.NONE,
                override=False), event_mask=X.StructureNotifyMask)
        # As fast as the server takes them, not faster: unanswered requests
        # would only pile up in this process.
        if n % 200 == 0:
            x.sync()
    x.sync()
    say(f"done {time.monotonic() - start:.2f}")


if __name__ == "__main__":
    role, display_name, *rest = sys.argv[1:]
    try:
        if role == "insistent-manager":
            InsistentManager(display_name).run()
        elif role == "maximize-again":
            maximize_again(display_name, int(rest[0]), float(rest[1]))
        elif role == "flood":
            flood(display_name, int(rest[0]), rest[1], int(rest[2]))
        else:
            sys.exit(f"unknown role {role}")
    except (xerror.ConnectionClosedError, BrokenPipeError):
        pass  # the server ended first
