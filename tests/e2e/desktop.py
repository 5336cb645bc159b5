"""The game as a player meets it: a real X server, the real program, real
input through XTest and the screen's own pixels.

Everything here waits by polling for the state it expects, never by sleeping
a fixed time, and every wait has a limit.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
from collections import Counter
from dataclasses import dataclass, field

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event

import window_managers

STEP_TIMEOUT = 10.0  # seconds any single expected state may take to appear
BOARD = 392  # the board's side in device-independent pixels
PITCH = 43  # from one board cell to the next, across and down
BOARD_RGB = (64, 64, 64)
PICKER_RGB = (192, 128, 128)
PICKER = 60  # the picker's side in device-independent pixels
LAST_ROW_PICKER_TOP = 327  # raised beside the last row, to end on the board


def wait_until(condition, timeout=STEP_TIMEOUT, what="the expected state", interval=0.02):
    """Polls condition() until it gives something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {timeout} s for {what}")
        time.sleep(interval)


def end_process(process, grace=5.0):
    """Terminates a process, and kills it if it has not ended after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def holds_for(condition, seconds=0.5, what="the state"):
    """Checks that condition() stays true for a while: for a change that must
    not come, which no single look can show."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            raise AssertionError(f"{what} did not hold")
        time.sleep(0.02)


@dataclass(frozen=True)
class Scale:
    """One way a desktop asks for bigger pixels, and the ratio it gives."""
    name: str
    ratio: float
    env: dict = field(default_factory=dict)
    xft_dpi: int | None = None

    def __str__(self):
        return self.name


SCALES = [
    Scale("1", 1.0),
    Scale("qt1.5", 1.5, env={"QT_SCALE_FACTOR": "1.5"}),
    Scale("qt2", 2.0, env={"QT_SCALE_FACTOR": "2"}),
    Scale("dpi144", 1.5, xft_dpi=144),
    Scale("dpi192", 2.0, xft_dpi=192),
]


class ServerPool:
    """The X servers of one worker, each started when first asked for and
    kept for the worker's later cases: one per window manager and screen."""

    def __init__(self):
        self._servers = {}

    def get(self, kind, **options):
        """kind is "plain" or a window manager of window_managers.COMMANDS;
        options go to XServer."""
        key = (kind, *sorted(options.items()))
        if key not in self._servers:
            self._servers[key] = XServer(window_manager=None if kind == "plain" else kind,
                                         **options)
        return self._servers[key]

    def close(self):
        for server in self._servers.values():
            server.close()


class XServer:
    """One Xvfb of our own, optionally with a window manager (by its name in
    window_managers.COMMANDS) managing its windows."""

    def __init__(self, window_manager, depth=24, screen="1600x1200"):
        self.workdir = tempfile.mkdtemp(prefix="sudoku-e2e-x-")
        self.window_manager = None
        self.depth = depth
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen}x{depth}",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.workdir, "xvfb.log"), "wb"))
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb gave no display number: " + self.log("xvfb.log"))
        self.name = ":" + number
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        if window_manager:
            try:
                self.window_manager = window_managers.start(window_manager, self.name,
                                                            self.workdir)
            except Exception:
                self.close()
                raise

    def log(self, name):
        with open(os.path.join(self.workdir, name), errors="replace") as f:
            return f.read()

    def set_xft_dpi(self, dpi):
        """Sets (or, with None, clears) the server's resources as a desktop does."""
        text = f"Xft.dpi: {dpi}\n" if dpi else ""
        subprocess.run(["xrdb", "-display", self.name, "-load", "-"], input=text.encode(),
                       check=True)

    def atom(self, name):
        return self.x.intern_atom(name)

    def close(self):
        if self.window_manager:
            window_managers.stop(self.window_manager)
        end_process(self.process)
        shutil.rmtree(self.workdir, ignore_errors=True)

    # --- windows -----------------------------------------------------------

    def top_windows(self):
        """Every client window below the root, through any WM frames."""
        found = []

        def walk(window, depth):
            try:
                children = window.query_tree().children
            except xerror.XError:
                return
            for child in children:
                found.append(child)
                if depth < 2:
                    walk(child, depth + 1)

        walk(self.root, 0)
        return found

    def window_title(self, window):
        try:
            value = window.get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
            if value:
                return value.value.decode("utf-8", "replace")
            name = window.get_wm_name()
            return name if isinstance(name, str) else None
        except xerror.XError:
            return None

    def window_pid(self, window):
        try:
            value = window.get_full_property(self.atom("_NET_WM_PID"), Xatom.CARDINAL)
        except xerror.XError:
            return None
        return value.value[0] if value else None

    def is_viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    def popup_shown(self, pid):
        """Whether a process shows a pop-up (a menu, say): a window of its
        that the window manager does not manage, mapped right on the root."""
        for window in self.root.query_tree().children:
            try:
                attributes = window.get_attributes()
            except xerror.XError:
                continue
            if (attributes.override_redirect and attributes.map_state == X.IsViewable
                    and self.window_pid(window) == pid):
                return True
        return False

    def inner_geometry(self, window):
        """The client area of a top-level window on the screen: x, y, width, height."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def outer_geometry(self, window):
        """The window with its manager's frame, if any: x, y, width, height."""
        outer = window
        while True:
            parent = outer.query_tree().parent
            if parent is None or parent.id == self.root.id:
                break
            outer = parent
        return self.inner_geometry(outer)

    # --- screen ------------------------------------------------------------

    def grab(self, x, y, width, height):
        """The screen's pixels in a rectangle, as the player sees them."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        if self.depth == 16:
            return Image(width, height, _from_rgb565(image.data))
        return Image(width, height, image.data)

    # --- input -------------------------------------------------------------

    def move_to(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=int(x), y=int(y))
        self.x.sync()

    def click(self, x, y, button=1):
        self.move_to(x, y)
        xtest.fake_input(self.x, X.ButtonPress, button)
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self.x.sync()

    def key(self, name, modifiers=()):
        """Presses and releases a key by its keysym name (Escape, Return, a, Tab)."""
        codes = [self.x.keysym_to_keycode(XK.string_to_keysym(m)) for m in modifiers]
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        if not code:
            raise ValueError(f"no key for {name}")
        for c in codes:
            xtest.fake_input(self.x, X.KeyPress, c)
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        for c in reversed(codes):
            xtest.fake_input(self.x, X.KeyRelease, c)
        self.x.sync()

    def focused_window(self):
        return self.x.get_input_focus().focus

    def close_window(self, window):
        """What a close box does: the window manager's request to close."""
        protocols, delete = self.atom("WM_PROTOCOLS"), self.atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.x.sync()

    def activate(self, window):
        """Gives a window the keyboard, through the window manager if there is one."""
        if self.window_manager:
            message = event.ClientMessage(window=window, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                          data=(32, [2, X.CurrentTime, 0, 0, 0]))
            self.root.send_event(message, event_mask=X.SubstructureRedirectMask
                                 | X.SubstructureNotifyMask)
        else:
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.x.sync()
        wait_until(lambda: self.has_focus(window), what="the window to take the keyboard")

    def has_focus(self, window):
        """Whether the keyboard goes to the window or one of its own children."""
        focus = self.focused_window()
        while isinstance(focus, xdisplay.drawable.Window):
            if focus.id == window.id:
                return True
            try:
                focus = focus.query_tree().parent
            except xerror.XError:
                return False
        return False


class Image:
    """Pixels read from the screen, 32 bits each, blue first."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return (self.data[i + 2], self.data[i + 1], self.data[i])

    def row(self, y):
        return [self.pixel(x, y) for x in range(self.width)]

    def column(self, x):
        return [self.pixel(x, y) for y in range(self.height)]

    def contains(self, rgb):
        """Whether any pixel has the colour."""
        wanted = bytes((rgb[2], rgb[1], rgb[0]))
        at = self.data.find(wanted)
        while at != -1:
            if at % 4 == 0:
                return True
            at = self.data.find(wanted, at + 1)
        return False

    def colours(self):
        return {self.pixel(x, y) for y in range(self.height) for x in range(self.width)}


def _from_rgb565(data):
    """16-bit pixels (5 bits red, 6 green, 5 blue) as 32-bit ones, blue first.
    Each channel keeps its bits at the top, so black stays black and a
    colour whose low bits are zero, like the board's, reads as it was drawn."""
    out = bytearray(len(data) * 2)
    for i in range(0, len(data) - 1, 2):
        v = data[i] | data[i + 1] << 8
        j = 2 * i
        out[j], out[j + 1], out[j + 2] = (v & 0x1F) << 3, (v >> 5 & 0x3F) << 2, (v >> 11) << 3
    return bytes(out)


def _black_run(values, start, step):
    """How many black pixels follow one another from start on, going by step."""
    count, i = 0, start
    while 0 <= i < len(values) and values[i] == (0, 0, 0):
        count, i = count + 1, i + step
    return count


def _most_common(values):
    return Counter(values).most_common(1)[0][0]


def _first_last(values, wanted):
    hits = [i for i, v in enumerate(values) if v == wanted]
    return (hits[0], hits[-1]) if hits else None


def locate_board(image):
    """The board in a picture, from its fill colour: left, top, width and
    height in the picture's pixels, outline included; None if none shows."""
    width, height = image.width, image.height
    # Rows and columns across the picture; those on a grid line find no fill.
    probes = [f / 40 for f in range(4, 37)]
    rows = [(r, _first_last(image.row(r), BOARD_RGB)) for r in {int(height * f) for f in probes}]
    cols = [(c, _first_last(image.column(c), BOARD_RGB)) for c in {int(width * f) for f in probes}]
    rows = [(r, hit) for r, hit in rows if hit]
    cols = [(c, hit) for c, hit in cols if hit]
    if len(rows) < 2 or len(cols) < 2:
        return None
    # The edges most probes agree on: a stray pixel of the board's colour in
    # some text beside it moves one probe's ends only.
    fill_left, fill_right = _most_common(h[0] for _, h in rows), _most_common(h[1] for _, h in rows)
    fill_top, fill_bottom = _most_common(h[0] for _, h in cols), _most_common(h[1] for _, h in cols)
    # The outline and the box edge outside the first and last cells are black.
    across = image.row(next(r for r, h in rows if h[0] == fill_left))
    down = image.column(next(c for c, h in cols if h[0] == fill_top))
    left = fill_left - _black_run(across, fill_left - 1, -1)
    right = fill_right + _black_run(across, fill_right + 1, 1)
    top = fill_top - _black_run(down, fill_top - 1, -1)
    bottom = fill_bottom + _black_run(down, fill_bottom + 1, 1)
    return (left, top, right - left + 1, bottom - top + 1)


class Game:
    """The real program, started on a server with a fresh home of its own."""

    def __init__(self, server, program, scale=None, env=None, args=(), platform="xcb"):
        self.server = server
        self.scale = scale or SCALES[0]
        self.home = tempfile.mkdtemp(prefix="sudoku-e2e-home-")
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        clean = {k: v for k, v in os.environ.items()
                 if not k.startswith(("QT_", "XDG_", "WAYLAND_", "DESKTOP_"))}
        self.env = dict(clean, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                        XDG_DATA_HOME=os.path.join(self.home, "data"),
                        QT_QPA_PLATFORM=platform, LANG="C.UTF-8")
        if server is not None:
            self.env["DISPLAY"] = server.name
            server.set_xft_dpi(self.scale.xft_dpi)
        self.env.update(self.scale.env)
        # A value of None takes the variable out.
        for name, value in (env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        self.stdout_path = os.path.join(self.home, "stdout")
        self.stderr_path = os.path.join(self.home, "stderr")
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen([program, *args], env=self.env, stdout=out,
                                            stderr=err, cwd=self.home)
        self._frame = self._board = None

    @property
    def ratio(self):
        return self.scale.ratio

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def windows(self, title=None):
        """The game's shown top-level windows, optionally only those titled so."""
        s = self.server
        return [w for w in s.top_windows()
                if s.window_pid(w) == self.process.pid and s.is_viewable(w)
                and (title is None or s.window_title(w) == title)]

    def wait_window(self, title, timeout=STEP_TIMEOUT):
        def shown():
            self._check_running()
            found = self.windows(title)
            return found[0] if found else None
        return wait_until(shown, timeout, what=f"a window titled {title!r}")

    def wait_dialog(self, title, timeout=STEP_TIMEOUT):
        """A window of the game titled so, once it has the keyboard: a box
        ready to be typed into, as a player sees it."""
        window = self.wait_window(title, timeout)
        wait_until(lambda: self.server.has_focus(window), timeout,
                   what=f"{title!r} to have the keyboard")
        return window

    def wait_no_window(self, title, timeout=STEP_TIMEOUT):
        wait_until(lambda: not self.windows(title), timeout, what=f"{title!r} to close")

    def _check_running(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"the game ended with {self.process.returncode}: {self.stderr()}")

    def frame(self):
        """The main frame's window, waited for."""
        if self._frame is None:
            self._frame = wait_until(
                lambda: self._check_running() or next(
                    (w for w in self.windows() if (self.server.window_title(w) or "")
                     .startswith("Marnox Sudoku")), None),
                what="the game's frame")
        return self._frame

    @property
    def board(self):
        """The board on the screen (see find_board), waited for once."""
        if self._board is None:
            self.frame()
            self._board = wait_until(self.find_board, what="the board fitted in the frame")
        return self._board

    def find_board(self):
        """The board's rectangle on the screen, x, y, width, height in device
        pixels; None until the board is fitted to its view (the view's edge is
        then equally wide left and right)."""
        x, y, width, height = self.server.inner_geometry(self._frame)
        found = locate_board(self.server.grab(x, y, width, height))
        if not found:
            return None
        left, top, side_x, side_y = found
        if abs((width - (left + side_x)) - left) > 1:
            return None
        return (x + left, y + top, side_x, side_y)

    def board_point(self, bx, by):
        """A point of the board's client area on the screen, from board pixels."""
        return (self.board[0] + bx * self.ratio, self.board[1] + by * self.ratio)

    def click_board(self, bx, by, button=1):
        self.server.click(*self.board_point(bx, by), button=button)

    def click_cell(self, row, col, button=1):
        self.click_board(PITCH * col + 21, PITCH * row + 21, button)

    def board_image(self):
        """The board as it is on the screen now."""
        x, y, width, height = self.board
        return self.server.grab(x, y, width, height)

    def empty_cells(self):
        """(row, column) of every cell that shows only the board colour."""
        image, r = self.board_image(), self.ratio
        cells = []
        for row in range(9):
            for col in range(9):
                inside = {image.pixel(int((PITCH * col + dx) * r), int((PITCH * row + dy) * r))
                          for dx in range(6, 42, 3) for dy in range(6, 42, 3)}
                if inside == {BOARD_RGB}:
                    cells.append((row, col))
        return cells

    @staticmethod
    def picker_place(row, col):
        """Where the board shows the picker for a cell, in board pixels."""
        return (PITCH * col + PITCH if col <= 6 else PITCH * col - PICKER,
                PITCH * row if row <= 7 else LAST_ROW_PICKER_TOP)

    def picker_shown_at(self, row, col):
        """Whether the picker shows beside the cell: its colour inside all four
        corners of its place and nowhere else a picker would stand."""
        px, py = self.picker_place(row, col)
        inset = 5
        corners = [(px + inset, py + inset), (px + PICKER - inset, py + inset),
                   (px + inset, py + PICKER - inset), (px + PICKER - inset, py + PICKER - inset)]
        return all(self.board_pixel(x, y) == PICKER_RGB for x, y in corners)

    def picker_hidden(self):
        return not self.board_image().contains(PICKER_RGB)

    def pick(self, row, col, digit):
        """Clicks a digit on the picker shown beside the cell."""
        px, py = self.picker_place(row, col)
        self.click_board(px + 2 + 18 * ((digit - 1) % 3) + 9, py + 2 + 18 * ((digit - 1) // 3) + 9)

    def board_pixel(self, bx, by):
        x, y = self.board_point(bx, by)
        return self.server.grab(int(x), int(y), 1, 1).pixel(0, 0)

    def close(self):
        """Asks the frame to close, as its close box does; returns the exit code."""
        self.server.close_window(self.frame())
        return self.wait_exit()

    def menu_command(self, *keys):
        """A menu command by its mnemonics, typed on the frame once it has the
        keyboard: ("g", "n") for New. A frame disabled behind a box tells
        the window manager that it takes no keyboard; it is waited for to
        take it again."""
        frame = self.frame()
        wait_until(lambda: (hints := frame.get_wm_hints()) and hints.input,
                   what="the frame to take input")
        self.server.activate(frame)
        self.type_menu_keys(*keys)

    def type_menu_keys(self, *keys):
        """The mnemonics of a menu command, typed wherever the keyboard goes."""
        self.server.key(keys[0], modifiers=("Alt_L",))
        for key in keys[1:]:
            self.server.key(key)

    def refuse_puzzle_id(self, dialog):
        """Empties the Puzzle ID field of the New Puzzle dialog and presses
        OK, which the input-error box answers. Keys typed before the dialog
        has the keyboard would go to the frame."""
        wait_until(lambda: self.server.has_focus(dialog),
                   what="the New Puzzle dialog to have the keyboard")
        # From OK past Cancel to the field, which selects its text; then empty it.
        for key in ("Tab", "Tab", "BackSpace", "Return"):
            self.server.key(key)

    def click_in_window(self, window, fx, fy, button=1):
        """Clicks at a fraction of a window's client area: (0.5, 0.5) is its middle."""
        x, y, width, height = self.server.inner_geometry(window)
        self.server.click(x + width * fx, y + height * fy, button)

    def wait_exit(self, timeout=STEP_TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"the game did not end within {timeout} s")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


# What the game may be showing when something happens to it, for cases
# that take each in turn.

def idle(game):
    pass


def about_open(game):
    game.menu_command("h", "a")
    game.wait_dialog("About Sudoku")


def new_puzzle_open(game):
    game.menu_command("g", "n")
    return game.wait_dialog("New Puzzle")


def input_error_box_open(game):
    """Two boxes, one modal over the other."""
    game.refuse_puzzle_id(new_puzzle_open(game))
    game.wait_window("sudoku")
