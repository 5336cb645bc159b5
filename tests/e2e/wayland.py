"""Wayland compositors of our own for the game to run on.

Weston: a headless weston, looked at through its screenshooter (started with
--debug, which offers that protocol). It takes no input from outside, so a
game on it can be looked at but not played.

NestedWeston: weston in a window of an Xvfb of our own, played through
XTest into that window and looked at through the X server's pixels. Its x11
backend moves its pointer by relative motion and takes the real position
only when the pointer enters its window, so every click starts from a place
outside the window (the X screen leaves a margin around it) and the pointer
goes back there after it; weston keeps drawing its pointer where it left
the window, so it leaves by the output's far corner.
"""

import glob
import os
import shutil
import subprocess
import tempfile

import desktop
from desktop import STEP_TIMEOUT, Image, wait_until

# The desktop's own colour, which no window of the game shows.
BACKGROUND_RGB = (16, 80, 48)
# The title bar's height that Qt's own decorations add above a window, and
# where their close and maximize buttons stand from the right edge.
TITLE_BAR = 30
CLOSE_BUTTON_FROM_RIGHT = 17
MAXIMIZE_BUTTON_FROM_RIGHT = 40
EDGE = 3
# The middle of each menu's title on the menu bar, from the frame's left edge.
MENU_TITLES = {"Game": 15, "Help": 60}


class Weston:
    def __init__(self, width=1600, height=1200):
        self.runtime = tempfile.mkdtemp(prefix="sudoku-e2e-wl-")
        os.chmod(self.runtime, 0o700)
        self.socket = "wayland-sudoku-e2e"
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=self.socket)
        self.env.pop("DISPLAY", None)
        with open(os.path.join(self.runtime, "weston.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 f"--socket={self.socket}", f"--width={width}", f"--height={height}",
                 "--idle-time=0"],
                env=self.env, stdout=log, stderr=log)
        wait_until(lambda: self._check_running() or os.path.exists(
            os.path.join(self.runtime, self.socket + ".lock")) and self.screenshot(),
            what="weston to take clients")

    def _check_running(self):
        if self.process.poll() is not None:
            with open(os.path.join(self.runtime, "weston.log"), errors="replace") as log:
                raise RuntimeError(f"weston ended with {self.process.returncode}: {log.read()}")

    def screenshot(self):
        """The whole output as weston shows it, or None if it gave none."""
        folder = tempfile.mkdtemp(dir=self.runtime)
        try:
            subprocess.run(["weston-screenshooter"], env=self.env, cwd=folder, check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=STEP_TIMEOUT)
            shots = glob.glob(os.path.join(folder, "*.png"))
            if not shots:
                return None
            size = subprocess.run(["identify", "-format", "%w %h", shots[0]], check=True,
                                  capture_output=True, text=True).stdout.split()
            pixels = subprocess.run(["convert", shots[0], "-depth", "8", "bgra:-"], check=True,
                                    capture_output=True).stdout
            return Image(int(size[0]), int(size[1]), pixels)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def close(self):
        desktop.end_process(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)


class NestedWeston:
    """weston with its desktop shell in a window of its own X server, at an
    output scale; no panel, no animations, a plain background."""

    def __init__(self, scale=1, width=1024, height=768):
        self.scale = scale
        # weston's window is the output's size in device pixels, on a
        # screen that leaves room to park the pointer beside it.
        self.x = desktop.XServer(window_manager=False,
                                 screen=f"{width * scale + 100}x{height * scale + 100}")
        self.runtime = tempfile.mkdtemp(prefix="sudoku-e2e-wl-")
        os.chmod(self.runtime, 0o700)
        self.socket = "wayland-sudoku-e2e"
        config = os.path.join(self.runtime, "weston.ini")
        background = "0xff{:02x}{:02x}{:02x}".format(*BACKGROUND_RGB)
        with open(config, "w") as f:
            f.write("[shell]\npanel-position=none\nlocking=false\n"
                    f"background-color={background}\nanimation=none\n"
                    "startup-animation=none\nclose-animation=none\n")
        env = dict(os.environ, DISPLAY=self.x.name, XDG_RUNTIME_DIR=self.runtime)
        self.log_path = os.path.join(self.runtime, "weston.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--config={config}",
                 f"--socket={self.socket}", f"--width={width}", f"--height={height}",
                 f"--scale={scale}", "--idle-time=0"],
                env=env, stdout=log, stderr=log)
        self.window = wait_until(self._weston_window, what="weston's window")
        self.area = self.x.inner_geometry(self.window)
        # Outside weston's window: where the pointer waits between clicks.
        self.parking = (self.area[0] + self.area[2] + 20, self.area[1] + self.area[3] + 20)
        # Until the pointer first comes in, weston draws it at the top left;
        # a pointer that comes in before weston is ready goes unseen.
        wait_until(lambda: self.park() or self.grab(0, 0, 32, 32).colours() == {BACKGROUND_RGB},
                   what="weston's desktop, without its pointer", interval=0.2)
        self.window.set_input_focus(desktop.X.RevertToParent, desktop.X.CurrentTime)
        self.x.x.sync()

    @property
    def game_env(self):
        return {"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.socket}

    def _weston_window(self):
        self.check_running()
        return next((w for w in self.x.top_windows() if self.x.is_viewable(w) and
                     (self.x.window_title(w) or "").startswith("Weston Compositor")), None)

    def check_running(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"weston ended with {self.process.returncode}: {self.log()}")

    def log(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    # --- input, in weston's output pixels ----------------------------------

    def park(self):
        """Out of weston's window by its bottom right corner, where weston
        keeps drawing its pointer, all but a pixel of it off the output:
        in there from outside, so that weston takes the real place."""
        self.x.move_to(*self.parking)
        self.x.move_to(self.area[0] + self.area[2] - 1, self.area[1] + self.area[3] - 1)
        self.x.move_to(*self.parking)

    def click(self, x, y, button=1):
        """A click at a point of the output; the pointer enters weston's
        window there and is parked again after it."""
        self.park()
        self.x.click(self.area[0] + x, self.area[1] + y, button)
        self.park()

    def press(self, x, y, button=1):
        """The button pressed at a point of the output and held."""
        self.park()
        self.x.move_to(self.area[0] + x, self.area[1] + y)
        desktop.xtest.fake_input(self.x.x, desktop.X.ButtonPress, button)
        self.x.x.sync()

    def release(self, button=1):
        desktop.xtest.fake_input(self.x.x, desktop.X.ButtonRelease, button)
        self.x.x.sync()
        self.park()

    def key(self, name, modifiers=()):
        self.x.key(name, modifiers)

    # --- pixels -----------------------------------------------------------

    def grab(self, x, y, width, height):
        return self.x.grab(self.area[0] + int(x), self.area[1] + int(y), width, height)

    def screen(self):
        return self.grab(0, 0, self.area[2], self.area[3])

    def close(self):
        desktop.end_process(self.process)
        self.x.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class WaylandGame(desktop.Game):
    """The game on a nested weston: its board, its frame with the title bar
    Qt draws, clicks and keys through the compositor."""

    def __init__(self, compositor, program, env=None):
        super().__init__(None, program, platform="wayland",
                         env={**compositor.game_env, **(env or {})})
        self.env.pop("DISPLAY", None)
        self.server = compositor
        self.scale = desktop.Scale(str(compositor.scale), float(compositor.scale))

    def frame(self):
        return self.board and self._frame

    @property
    def board(self):
        if self._board is None:
            self._board = wait_until(self.find_board, what="the board on weston's output")
        return self._board

    def find_board(self):
        self._check_running()
        image = self.server.screen()
        found = desktop.locate_board(image)
        if not found or any(abs(side - desktop.BOARD * self.ratio) > 0 for side in found[2:]):
            return None
        self._frame = frame_around(image, found)
        return found

    def title_bar_point(self, from_right):
        """A point on the frame's title bar, so far from its right edge."""
        x, y, width, _ = self.frame()
        return (x + width - from_right * self.ratio, y + TITLE_BAR / 2 * self.ratio)

    def title_bar(self):
        """The frame's title bar on the output: x, y, width, height."""
        x, y, width, _ = self.frame()
        return (x, y, width, TITLE_BAR * self.ratio)

    def changes_since(self, before, *zones):
        """Where the output changed since an earlier picture, outside the
        zones and the corner where weston keeps its pointer: x, y, width,
        height around the changes, or None."""
        width, height = self.server.area[2:]
        corner = (width - 32, height - 32, 32, 32)
        return changed_outside(before, self.server.screen(), corner, *zones)

    def close(self):
        """Clicks the frame's close box; returns the exit code."""
        self.server.click(*self.title_bar_point(CLOSE_BUTTON_FROM_RIGHT))
        return self.wait_exit()

    def menu_command(self, menu, key):
        """A menu command: the menu opened by a press on its title, held
        until the menu shows, then the item's mnemonic. Weston takes a menu
        back at once when the request for it names an input event other
        than the latest: one opened from the keyboard, or one that a busy
        program opens only after the button has come up again."""
        x, y, _, _ = self.frame()
        before = self.board_image()
        self.server.press(x + (EDGE + MENU_TITLES[menu]) * self.ratio,
                          y + (TITLE_BAR + 9) * self.ratio)
        try:
            wait_until(lambda: self._check_running() or self.board_image().data != before.data,
                       what=f"the {menu} menu over the board")
            # A busy program may still be drawing the menu, and takes the
            # keyboard only once it is up: wait until its picture holds.
            last = [None]

            def settled():
                image = self.board_image().data
                same, last[0] = image == last[0], image
                return same

            wait_until(settled, what=f"the {menu} menu drawn", interval=0.05)
        finally:
            self.server.release()
        self.server.key(key)


def changed_outside(before, after, *zones):
    """Where pixels changed between two pictures of the output outside the
    zones (x, y, width, height): the box around them, or None."""
    left = top = right = bottom = None
    row_bytes = after.width * 4
    for y in range(after.height):
        start = y * row_bytes
        if before.data[start:start + row_bytes] == after.data[start:start + row_bytes]:
            continue
        covered = sorted((int(zx), int(zx + zw)) for zx, zy, zw, zh in zones if zy <= y < zy + zh)
        x = 0
        for zone_left, zone_right in covered + [(after.width, after.width)]:
            changed = [i for i in range(x, zone_left)
                       if before.data[start + 4 * i:start + 4 * i + 4]
                       != after.data[start + 4 * i:start + 4 * i + 4]]
            if changed:
                left = min(changed[0], left if left is not None else changed[0])
                right = max(changed[-1], right if right is not None else changed[-1])
                top = top if top is not None else y
                bottom = y
            x = max(x, zone_right)
    return None if left is None else (left, top, right - left + 1, bottom - top + 1)


def frame_around(image, board):
    """The window around the board: out from the board's middle to the
    desktop's colour each way. x, y, width, height."""
    left, top, width, height = board
    mx, my = left + width // 2, top + height // 2
    row, column = image.row(my), image.column(mx)

    def reach(values, start, step):
        i = start
        while 0 <= i + step < len(values) and values[i + step] != BACKGROUND_RGB:
            i += step
        return i

    x0, x1 = reach(row, left, -1), reach(row, left + width - 1, 1)
    y0, y1 = reach(column, top, -1), reach(column, top + height - 1, 1)
    return (x0, y0, x1 - x0 + 1, y1 - y0 + 1)
