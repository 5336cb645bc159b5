"""What a screen reader reads: the game's windows and controls read from
outside over AT-SPI, as a reader reads them, on a session bus of the test's
own with the desktop's accessibility bus (at-spi2-core's launcher) running
and switched on. Every kind of window and control has its role, name, states
and text, the board is a table of 81 named cells, and readers are told of
changes. Without an accessibility bus the game starts as before.

The reading side (pyatspi) binds itself to one bus per process, so the bus
is one per worker, started before pyatspi is first imported."""

import importlib.util
import os
import re
import shutil
import signal
import subprocess
import tempfile

import pytest

import desktop
from desktop import wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TITLE = "Marnox Sudoku 1.0 VezoRiredar"

if not os.path.exists(LAUNCHER) or importlib.util.find_spec("pyatspi") is None:
    pytest.skip("at-spi2-core or python3-pyatspi is not installed "
                "(scripts/install-deps.sh installs them)", allow_module_level=True)

# A session bus that starts no service on demand: the launcher started here
# is the only accessibility bus there is.
SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class SessionBus:
    """A dbus-daemon of our own, optionally with the accessibility bus on it."""

    def __init__(self, accessibility):
        self.workdir = tempfile.mkdtemp(prefix="sudoku-e2e-bus-")
        config = os.path.join(self.workdir, "session.conf")
        with open(config, "w") as f:
            f.write(SESSION_CONFIG % self.workdir)
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--nofork", "--config-file=" + config, "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        self.launcher = None
        if accessibility:
            # Its bus's socket goes into the runtime folder: one of its own,
            # or the launchers of two workers would take each other's place.
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            env.update(DBUS_SESSION_BUS_ADDRESS=self.address, XDG_RUNTIME_DIR=self.workdir)
            # In a process group of its own with the bus daemon it starts,
            # which outlives the launcher unless stopped with it.
            self.launcher = subprocess.Popen([LAUNCHER, "--launch-immediately", "--a11y=1"],
                                             env=env, stderr=subprocess.DEVNULL,
                                             start_new_session=True)
            wait_until(self.has_accessibility_bus, what="the accessibility bus")

    def has_accessibility_bus(self):
        reply = subprocess.run(
            ["dbus-send", "--bus=" + self.address, "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            capture_output=True, text=True)
        return "boolean true" in reply.stdout

    def close(self):
        if self.launcher:
            try:
                os.killpg(self.launcher.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.launcher.wait(5)
        self.daemon.terminate()
        self.daemon.wait(5)
        shutil.rmtree(self.workdir, ignore_errors=True)


@pytest.fixture(scope="session")
def bus():
    session = SessionBus(accessibility=True)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = session.address
    yield session
    session.close()


@pytest.fixture(scope="session")
def atspi(bus):
    import pyatspi
    return pyatspi


@pytest.fixture
def game(servers, program, bus, atspi):
    game = desktop.Game(servers.get("openbox"), program,
                        env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
    game.frame()
    yield Reader(game, atspi)
    game.stop()


class Reader:
    """The game as a screen reader reads it, with the game's own input."""

    def __init__(self, game, atspi):
        self.game, self.atspi = game, atspi
        self.events = []
        self.listener = self.events.append

    def app(self):
        desk = self.atspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            app = desk.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.game.process.pid:
                return app
        return None

    def window(self, name):
        """The top-level window read under the name, waited for."""
        def found():
            self.pump()
            app = self.app()
            if app is None:
                return None
            windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
            return next((w for w in windows if w is not None and w.name == name
                         and self.atspi.STATE_SHOWING in w.getState().getStates()), None)
        return wait_until(found, what=f"a window read as {name!r}")

    def frame(self):
        return self.window(TITLE)

    def child(self, parent, role):
        return next(c for c in children(parent) if c.getRoleName() == role)

    def board(self):
        return self.child(self.frame(), "table")

    def cell(self, row, col):
        return self.board().queryTable().getAccessibleAt(row, col)

    def panes(self):
        return [pane.queryText().getText(0, -1) for pane in children(
            self.child(self.frame(), "status bar")) if pane.getRoleName() == "label"]

    def listen(self, kind):
        self.atspi.Registry.registerEventListener(self.listener, kind)

    def pump(self):
        """Delivers the events that have come in to the listener."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_read(self, read, expected, what):
        def matches():
            self.pump()
            return read() == expected
        try:
            wait_until(matches, what=what)
        except TimeoutError:
            raise AssertionError(f"{what}: read {read()!r}, expected {expected!r}")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


STATES = {"focused": "STATE_FOCUSED", "checked": "STATE_CHECKED", "default": "STATE_IS_DEFAULT",
          "selected": "STATE_SELECTED"}


def states(atspi, accessible):
    held = accessible.getState().getStates()
    found = [name for name, state in STATES.items() if getattr(atspi, state) in held]
    if atspi.STATE_SENSITIVE not in held:
        found.append("disabled")
    return found


def outline(atspi, accessible):
    """role, name, the states that matter and the children, as a reader
    walks them; a table gives its size instead of its cells."""
    role = accessible.getRoleName()
    entry = [role, accessible.name, states(atspi, accessible)]
    if role == "table":
        table = accessible.queryTable()
        entry.append(f"{table.nRows} x {table.nColumns}")
    elif role not in ("menu bar", "popup menu") and accessible.childCount:
        entry.append([outline(atspi, c) for c in children(accessible)])
    return entry


def level_played(reader):
    return re.fullmatch(r"PuzzleID:(Easy|Normal|Hard)#\d+", reader.panes()[1]).group(1)


def new_puzzle_outline(level):
    radios = [["radio button", name, ["checked"] if name == level else []]
              for name in ("Easy", "Normal", "Hard")]
    return ["dialog", "New Puzzle", [], [
        ["push button", "OK", ["focused", "default"]],
        ["push button", "Cancel", []],
        ["panel", "Level", [], radios],
        ["label", "Puzzle ID:", []],
        ["text", "Puzzle ID:", []],
    ]]


ABOUT_OUTLINE = ["dialog", "About Sudoku", [], [
    ["image", "", []],
    ["label", TITLE, []],
    ["label", "Copyright (C) 2026", []],
    ["push button", "OK", ["focused", "default"]],
    ["label", "This free edition may be copied and shared. Thank you for playing!", []],
    ["push button", "HomePage", []],
]]


def test_the_frame_reads_as_a_frame_with_its_status_bar_and_board(game):
    frame = outline(game.atspi, game.frame())
    assert frame[:3] == ["frame", TITLE, []]
    parts = {entry[0]: entry for entry in frame[3]}
    # The frame hands the keyboard on to the board.
    assert parts["table"] == ["table", "Board", ["focused"], "9 x 9"]
    bar = parts["status bar"]
    assert [pane[0] for pane in bar[3]][:5] == ["label"] * 5
    panes = game.panes()
    assert panes[0] == panes[2] == panes[4] == ""
    assert re.fullmatch(r"PuzzleID:(Easy|Normal|Hard)#\d+", panes[1]) and panes[3] == "Pen"
    # Each pane reads its text as its name too.
    assert [pane[1] for pane in bar[3][:5]] == panes


DIALOGS = [
    ("New Puzzle", ("g", "n"), new_puzzle_outline),
    ("About Sudoku", ("h", "a"), lambda level: ABOUT_OUTLINE),
]


@pytest.mark.parametrize("title, keys, expected", DIALOGS, ids=[d[0] for d in DIALOGS])
def test_a_dialog_reads_its_controls_by_kind_with_their_states(game, title, keys, expected):
    level = level_played(game)
    game.game.menu_command(*keys)
    dialog = game.window(title)
    game.wait_read(lambda: outline(game.atspi, dialog), expected(level), f"the {title} dialog")
    # The frame behind a modal dialog takes no input, and reads so.
    assert "disabled" in states(game.atspi, game.frame())
    if title == "New Puzzle":
        field = children(dialog)[4].queryText()
        assert re.fullmatch(r"\d{1,3}", field.getText(0, -1))
    game.game.server.key("Escape")
    game.wait_read(lambda: "disabled" in states(game.atspi, game.frame()), False,
                   "the frame enabled again")


def test_the_input_error_box_reads_as_an_alert_with_its_text(game):
    game.game.menu_command("g", "n")
    game.game.refuse_puzzle_id(game.game.wait_dialog("New Puzzle"))
    box = game.window("sudoku")

    def read():
        parts = [(c.getRoleName(), c.name, states(game.atspi, c)) for c in walk(box)]
        return (box.getRoleName(), box.description,
                [name for role, name, _ in parts if role == "label"],
                [(name, "focused" in held) for role, name, held in parts if role == "push button"])
    # The box takes the keyboard once it is shown: its button's focus is waited for.
    game.wait_read(read, ("alert", "请键入一个整数。", ["请键入一个整数。"], [("OK", True)]),
                   "the input error box")


def cell_name(row, col, what):
    return f"row {row + 1}, column {col + 1}: {what}"


def test_the_board_reads_its_cells_as_play_changes_them(game):
    play = game.game
    for kind in ("object:text-changed", "object:property-change:accessible-name",
                 "object:state-changed:selected", "focus:"):
        game.listen(kind)
    board = play.board
    empty = play.empty_cells()
    for row in range(9):
        for col in range(9):
            name = game.cell(row, col).name
            if (row, col) in empty:
                assert name == cell_name(row, col, "empty")
            else:
                assert re.fullmatch(re.escape(cell_name(row, col, "")) + r"[1-9], given", name)
    # No cell is selected before the first click.
    assert board and not any("selected" in states(game.atspi, game.cell(r, c))
                             for r in range(9) for c in range(9))

    (r1, c1), (r2, c2) = empty[0], empty[1]
    play.click_cell(r1, c1)
    wait_until(lambda: play.picker_shown_at(r1, c1), what="the picker")
    game.wait_read(lambda: states(game.atspi, game.cell(r1, c1)), ["focused", "selected"],
                   "the clicked cell selected")
    game.wait_read(lambda: game.panes()[2], f"({r1 + 1},{c1 + 1}):", "the cell pane")
    # The picker beside it, a child window of the board, reads its digits.
    picker = children(game.board())[-1]
    assert (picker.getRoleName(), picker.name) == ("table", "Number picker")
    assert [cell.name for cell in children(picker)] == [str(d) for d in range(1, 10)]
    play.pick(r1, c1, 7)
    game.wait_read(lambda: game.cell(r1, c1).name, cell_name(r1, c1, "7"), "the digit written")

    pencil = next(item for item in walk(game.frame()) if item.getRoleName() == "menu item"
                  and item.name == "Pencil")
    pencil.queryAction().doAction(0)
    game.wait_read(lambda: game.panes()[3], "Pencil", "the mode pane")
    for digit in (9, 1, 5):
        play.click_cell(r2, c2)
        wait_until(lambda: play.picker_shown_at(r2, c2), what="the picker")
        play.pick(r2, c2, digit)
        # Gone before the next click, so that the picker seen then is the new one.
        wait_until(play.picker_hidden, what="the picker hidden by the pick")
        game.wait_read(lambda: str(digit) in game.cell(r2, c2).name, True, "the mark noted")
    game.wait_read(lambda: game.cell(r2, c2).name, cell_name(r2, c2, "pencil marks 1 5 9"),
                   "the pencil marks")
    assert states(game.atspi, game.cell(r1, c1)) == []
    assert "selected" in states(game.atspi, game.cell(r2, c2))
    # A reader's mouse review finds the cell under the pointer.
    x, y = play.board_point(43 * c1 + 21, 43 * r1 + 21)
    under = game.board().queryComponent().getAccessibleAtPoint(int(x), int(y),
                                                               game.atspi.DESKTOP_COORDS)
    assert under.name == cell_name(r1, c1, "7")

    # What a reader was told on the way, each event with the words its
    # source reads now.
    def told(kind):
        game.pump()
        return [(e.source.name, e.detail1, e.any_data if isinstance(e.any_data, str) else None)
                for e in game.events if e.type.startswith(kind)]
    wait_until(lambda: (cell_name(r2, c2, "pencil marks 1 5 9"), 0, None)
               in told("object:property-change:accessible-name"), what="the marks' name event")
    first, second = cell_name(r1, c1, "7"), cell_name(r2, c2, "pencil marks 1 5 9")
    assert (first, 0, None) in told("object:property-change:accessible-name")
    assert told("object:state-changed:selected") == [(first, 1, None), (first, 0, None),
                                                     (second, 1, None)]
    focused = [name for name, _, _ in told("focus:")]
    assert first in focused and second in focused
    inserted = [text for _, _, text in told("object:text-changed:insert")]
    assert "Pencil" in inserted and f"({r2 + 1},{c2 + 1}):" in inserted
    # The interfaces a reader was given go with their windows at the end.
    assert play.close() == 0


def walk(accessible, depth=0):
    yield accessible
    if depth < 6 and accessible.getRoleName() != "table":
        for child in children(accessible):
            yield from walk(child, depth + 1)


@pytest.mark.parametrize("session", ["a session bus without it", "no session bus"])
def test_the_game_starts_without_an_accessibility_bus(servers, program, session):
    bus = SessionBus(accessibility=False) if session != "no session bus" else None
    address = bus.address if bus else "unix:path=/nonexistent/bus"
    game = desktop.Game(servers.get("openbox"), program,
                        env={"DBUS_SESSION_BUS_ADDRESS": address})
    try:
        assert game.board
        play_cell = game.empty_cells()[0]
        game.click_cell(*play_cell)
        wait_until(lambda: game.picker_shown_at(*play_cell), what="the picker")
        assert game.close() == 0
        assert "ccessib" not in game.stderr()
    finally:
        game.stop()
        if bus:
            bus.close()
