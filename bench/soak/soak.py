#!/usr/bin/python3
"""Long-run check of the game from outside its process: opens and closes
each dialog (New Puzzle, About, the input-error box) many times, then plays
random X input (XTest, seeded), on an X server of its own with or without a
window manager. Every sample prints the game's resident memory, its open
descriptors and what the X server holds for it (windows, pixmaps, GCs,
pictures, pixmap bytes). Prints figures; with --max-growth it also says
whether anything grew beyond the bound after the warm-up.

  soak.py GAME [--openings N] [--minutes M] [--seed S] [--openbox]
          [--sample-seconds T] [--warmup N] [--max-growth-kb K]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import res, xtest

# The X server, and openbox on it, as the end-to-end tests start them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "e2e"))
from desktop import XServer  # noqa: E402

FRAME_TITLE = "Marnox Sudoku"
RESOURCE_KINDS = ("WINDOW", "PIXMAP", "GC", "PICTURE")


class Desktop:
    def __init__(self, name, pid):
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.pid = pid
        self.atom_pid = self.d.intern_atom("_NET_WM_PID")
        self.atom_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")

    def _title(self, window):
        try:
            prop = window.get_full_property(self.atom_name, self.utf8)
            if prop:
                return prop.value.decode("utf-8", "replace")
            name = window.get_wm_name()
            return name if isinstance(name, str) else (name or b"").decode("latin-1")
        except Exception:
            return ""

    def _game_windows(self, window):
        """The game's mapped client windows below window (through a WM's frames)."""
        found = []
        try:
            children = window.query_tree().children
        except Exception:
            return found
        for child in children:
            try:
                prop = child.get_full_property(self.atom_pid, X.AnyPropertyType)
                mapped = child.get_attributes().map_state == X.IsViewable
            except Exception:
                continue
            if prop and prop.value[0] == self.pid:
                if mapped:
                    found.append(child)
            elif mapped:
                found.extend(self._game_windows(child))
        return found

    def windows(self):
        return [(w, self._title(w)) for w in self._game_windows(self.root)]

    def wait_for(self, predicate, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for window, title in self.windows():
                if predicate(title):
                    return window
            time.sleep(0.01)
        return None

    def wait_gone(self, predicate, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not any(predicate(t) for _, t in self.windows()):
                return True
            time.sleep(0.01)
        return False

    def focus(self, window):
        try:
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
            window.configure(stack_mode=X.Above)
            self.d.sync()
        except Exception:
            pass

    def key(self, *names):
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(n)) for n in names]
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()
        time.sleep(0.02)

    def click(self, window, x, y, button=1):
        geometry = window.translate_coords(self.root, 0, 0)
        xtest.fake_input(self.d, X.MotionNotify, x=-geometry.x + x, y=-geometry.y + y)
        xtest.fake_input(self.d, X.ButtonPress, button)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.sync()

    def resources(self, frame):
        """What the server holds for the client that made the frame."""
        mask = self.d.res_query_clients().clients
        base = frame.id
        for client in mask:
            if client.resource_base <= base <= client.resource_base + client.resource_mask:
                counts = {self.d.get_atom_name(t.resource_type): t.count
                          for t in self.d.res_query_client_resources(client.resource_base).types}
                bytes_ = self.d.res_query_client_pixmap_bytes(client.resource_base).bytes
                return [counts.get(k, 0) for k in RESOURCE_KINDS] + [bytes_]
        return [-1] * (len(RESOURCE_KINDS) + 1)


def process_figures(pid):
    rss = 0
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
    return rss, len(os.listdir(f"/proc/{pid}/fd"))


class Soak:
    def __init__(self, args, desktop, game):
        self.args = args
        self.desktop = desktop
        self.game = game
        self.random = random.Random(args.seed)
        self.frame = desktop.wait_for(lambda t: t.startswith(FRAME_TITLE), 30)
        if not self.frame:
            sys.exit("soak: the game's frame did not show")
        self.started = time.monotonic()
        self.samples = []
        self.opened = {"new": 0, "about": 0, "error": 0}
        print("phase        seconds  rss_kb  fds  windows  pixmaps  gcs  pictures  pixmap_kb")

    def settled_resources(self, timeout=10.0):
        """What the server holds for the game once two readings a moment
        apart agree: windows a closed box leaves are gone by then."""
        end = time.monotonic() + timeout
        reading = self.desktop.resources(self.frame)
        while time.monotonic() < end:
            time.sleep(0.2)
            previous, reading = reading, self.desktop.resources(self.frame)
            if reading == previous:
                break
        return reading

    def sample(self, phase):
        x = self.settled_resources()
        rss, fds = process_figures(self.game.pid)
        row = [rss, fds] + x[:-1] + [x[-1] // 1024]
        self.samples.append((phase, row))
        print(f"{phase:<12} {time.monotonic() - self.started:7.0f} {row[0]:7d} {row[1]:4d} "
              f"{row[2]:8d} {row[3]:8d} {row[4]:4d} {row[5]:9d} {row[6]:10d}", flush=True)

    def alive(self):
        if self.game.poll() is not None:
            sys.exit(f"soak: the game ended with status {self.game.returncode}")

    def answer(self, window, *keys):
        self.desktop.focus(window)
        self.desktop.key(*keys)

    def open_menu_item(self, menu, item, title):
        self.desktop.focus(self.frame)
        self.desktop.key("Alt_L", menu)
        self.desktop.key(item)
        return self.desktop.wait_for(lambda t: t == title)

    def close_all_boxes(self, timeout=10.0):
        """Answers every box of the game that is open, the topmost first,
        for as long as a busy machine takes to close them."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            boxes = [w for w, t in self.desktop.windows() if not t.startswith(FRAME_TITLE)]
            if not boxes:
                return
            self.answer(boxes[-1], "Escape")
            time.sleep(0.05)

    def one_opening(self, kind):
        if kind == "about":
            box = self.open_menu_item("h", "a", "About Sudoku")
            if box:
                self.opened["about"] += 1
                self.answer(box, "Escape")
                self.desktop.wait_gone(lambda t: t == "About Sudoku")
        else:
            dialog = self.open_menu_item("g", "n", "New Puzzle")
            if not dialog:
                self.close_all_boxes()
                return
            if kind == "new":
                self.opened["new"] += 1
            if kind == "error":
                self.answer(dialog, "Tab")
                self.desktop.key("Tab")
                self.desktop.key("BackSpace")
                self.desktop.key("Return")
                box = self.desktop.wait_for(lambda t: t not in ("New Puzzle", "") and
                                            not t.startswith(FRAME_TITLE))
                if box:
                    self.opened["error"] += 1
                    self.answer(box, "Return")
                    self.desktop.wait_gone(lambda t: t == box_title(self.desktop, box))
            self.answer(dialog, "Escape")
            self.desktop.wait_gone(lambda t: t == "New Puzzle")
        self.close_all_boxes()

    def openings(self):
        for kind in ("new", "about", "error"):
            next_sample = time.monotonic() + self.args.sample_seconds
            for count in range(1, self.args.openings + 1):
                self.alive()
                self.one_opening(kind)
                if count == self.args.warmup:
                    self.sample(f"{kind}-warm")
                if time.monotonic() >= next_sample:
                    self.sample(kind)
                    next_sample += self.args.sample_seconds
            self.sample(f"{kind}-end")

    def random_play(self):
        end = time.monotonic() + self.args.minutes * 60
        next_sample = time.monotonic() + self.args.sample_seconds
        geometry = self.frame.get_geometry()
        while time.monotonic() < end:
            self.alive()
            boxes = [w for w, t in self.desktop.windows() if not t.startswith(FRAME_TITLE)]
            if boxes:
                # A box the input opened: sometimes typed into, then answered.
                if self.random.random() < 0.3:
                    self.answer(boxes[-1], self.random.choice("0123456789"))
                self.answer(boxes[-1], self.random.choice(["Escape", "Return"]))
                continue
            action = self.random.random()
            if action < 0.8:
                # Below the menu bar: the board, the picker, the status bar.
                x = self.random.randrange(geometry.width)
                y = self.random.randrange(24, geometry.height)
                self.desktop.click(self.frame, x, y, self.random.choice([1, 1, 1, 3]))
            else:
                # The menus' commands by their keys, never Exit.
                self.desktop.focus(self.frame)
                self.desktop.key("Alt_L", "g")
                self.desktop.key(self.random.choice(["n", "r", "Escape"]))
            time.sleep(0.005)
            if time.monotonic() >= next_sample:
                self.close_all_boxes()
                self.sample("random")
                next_sample += self.args.sample_seconds
        self.close_all_boxes()
        self.sample("random-end")

    def growth(self):
        """The largest growth of each figure within one phase, from its
        warm-up sample (for random play its first sample) to its end."""
        largest = [0] * 7
        for phase in ("new", "about", "error", "random"):
            rows = [row for name, row in self.samples if name.split("-")[0] == phase]
            warm = [row for name, row in self.samples if name == f"{phase}-warm"]
            start = warm[0] if warm else rows[0] if rows else None
            if start is None:
                continue
            largest = [max(g, b - a) for g, a, b in zip(largest, start, rows[-1])]
        return largest


def box_title(desktop, window):
    return desktop._title(window)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game")
    parser.add_argument("--openings", type=int, default=1000, help="openings of each dialog")
    parser.add_argument("--minutes", type=float, default=20, help="minutes of random input")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--openbox", action="store_true", help="under the openbox window manager")
    parser.add_argument("--sample-seconds", type=float, default=60)
    parser.add_argument("--warmup", type=int, default=10, help="openings before the reference sample")
    parser.add_argument("--max-growth-kb", type=int, default=0,
                        help="fail if memory grows more than this after the warm-up, "
                             "or descriptors or X resources grow at all")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        server = XServer(window_manager=args.openbox, screen="1024x768")
        name = server.name
        helpers = []
        try:
            env = {k: v for k, v in os.environ.items()
                   if k not in ("QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                                "WAYLAND_DISPLAY", "QT_SCALE_FACTOR")}
            env.update(DISPLAY=name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=work,
                       XDG_CONFIG_HOME=os.path.join(work, "config"), BROWSER="true")
            game = subprocess.Popen([args.game], env=env, stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(work, "game.log"), "w"))
            helpers.append(game)
            desktop = Desktop(name, game.pid)
            soak = Soak(args, desktop, game)
            soak.sample("start")
            soak.openings()
            soak.random_play()
            print("boxes opened: " + ", ".join(f"{k} {v}" for k, v in soak.opened.items()))
            growth = soak.growth()
            print("growth after the warm-up: rss_kb %+d fds %+d windows %+d pixmaps %+d gcs %+d "
                  "pictures %+d pixmap_kb %+d" % tuple(growth))
            if args.max_growth_kb:
                if growth[0] > args.max_growth_kb or any(g > 0 for g in growth[1:]):
                    sys.exit("soak: the game grew beyond the bound after the warm-up")
        finally:
            for helper in reversed(helpers):
                helper.terminate()
                helper.wait()
            server.close()


if __name__ == "__main__":
    main()
