"""The game under the window managers players use, each started by the
test: a click on or an activation of a window under a modal box (the frame
under a dialog, a dialog under its message box) brings the boxes to the
front, dialogs are centred by the windows' outer rectangles, the frame is
first shown at its fitted size, and a size the manager imposes is the
frame's size."""

import threading
import time

import pytest
from Xlib import X, display as xdisplay, error as xerror
from Xlib.protocol import event

import desktop
import rogue_peers

NEW_PUZZLE, ABOUT = ("New Puzzle", ("g", "n")), ("About Sudoku", ("h", "a"))
SCREEN = "1280x1024"


@pytest.fixture
def server(servers, kind):
    """The server of the manager a case names, in place of conftest's two."""
    return servers.get(kind, screen=SCREEN)


def open_dialog(game, dialog):
    title, keys = dialog
    game.menu_command(*keys)
    return game.wait_dialog(title)


def stays(condition, seconds=0.3):
    """Whether condition() holds all through a while."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(0.02)
    return True


def client_pixels(server, window):
    return server.grab(*server.inner_geometry(window)).data


def covered(server, window, look):
    """How many of a window's client pixels differ from how it looked."""
    now = client_pixels(server, window)
    return sum(now[i:i + 3] != look[i:i + 3] for i in range(0, len(look), 4))


# Each opens boxes and gives the windows a click may hide, bottom up, and
# the window to click.
def new_puzzle_open(game):
    return [open_dialog(game, NEW_PUZZLE)], game.frame()


def about_open(game):
    return [open_dialog(game, ABOUT)], game.frame()


def input_error_box_open(game):
    dialog = open_dialog(game, NEW_PUZZLE)
    game.refuse_puzzle_id(dialog)
    return [dialog, game.wait_dialog("sudoku")], game.frame()


def input_error_box_open_click_dialog(game):
    """The dialog under its message box is the window clicked."""
    (dialog, box), _ = input_error_box_open(game)
    return [box], dialog


def click(server, window):
    """On a corner of the window's client area, clear of the boxes."""
    x, y, _, _ = server.inner_geometry(window)
    server.click(x + 5, y + 5)


def activate(server, window):
    """As a task bar or pager does: through the window manager."""
    message = event.ClientMessage(window=window, client_type=server.atom("_NET_ACTIVE_WINDOW"),
                                  data=(32, [2, X.CurrentTime, 0, 0, 0]))
    server.root.send_event(message, event_mask=X.SubstructureRedirectMask
                           | X.SubstructureNotifyMask)
    server.x.sync()


# Which managers get which boxes: each raises the window clicked in its own
# way and time (i3 only after letting the click through).
FRONT = [("i3-floating", new_puzzle_open, click), ("i3-floating", about_open, click),
         ("i3-floating", input_error_box_open, click), ("openbox", new_puzzle_open, click),
         ("kwin", input_error_box_open_click_dialog, click), ("xfwm4", about_open, click),
         ("fluxbox", input_error_box_open, click), ("i3-floating", input_error_box_open, activate),
         ("kwin", about_open, activate)]


@pytest.mark.parametrize("kind, opener, reach", FRONT,
                         ids=[f"{k}-{o.__name__}-{r.__name__}" for k, o, r in FRONT])
def test_a_window_reached_under_a_modal_box_brings_the_box_to_the_front(start_game, server, opener,
                                                                        reach):
    game = start_game()
    game.frame()
    game.board
    windows, clicked = opener(game)
    # The pointer where a click goes first, so that a button it was over has
    # stopped showing it when the boxes' looks are taken.
    x, y, _, _ = server.inner_geometry(clicked)
    server.move_to(x + 5, y + 5)

    def settled():
        looks = [client_pixels(server, w) for w in windows]
        return stays(lambda: [client_pixels(server, w) for w in windows] == looks) and looks

    looks = desktop.wait_until(settled, what="the boxes to settle")

    def hidden():
        return [covered(server, w, look) for w, look in zip(windows, looks)]

    seen = {}

    def in_front():
        seen.update(hidden=hidden(), keyboard=server.has_focus(windows[-1]))
        return seen["keyboard"] and not any(seen["hidden"])

    for _ in range(2):
        reach(server, clicked)
        # Whatever the manager raised, the boxes end in front as they were,
        # the top one with the keyboard.
        try:
            desktop.wait_until(lambda: stays(in_front), what="the boxes in front")
        except TimeoutError:
            raise AssertionError(f"the boxes are not in front with the keyboard: {seen}") from None


DPI144 = desktop.Scale("dpi144", 1.5, xft_dpi=144)
QT15 = desktop.SCALES[1]
# Managers that tell the decorations before a window is shown (openbox,
# xfwm4), after (kwin, fluxbox) and never (i3). At 1.5 the decorations in
# logical pixels are up to a device pixel off each, and i3 takes the place
# asked for as its frame's. fluxbox and xfwm4 at 1.5 put the frame at the
# screen's edge, where the About box, wider than the frame, is kept on the
# screen: those cases move the frame away first.
ONE = desktop.SCALES[0]
CENTRING = [("openbox", ONE, NEW_PUZZLE), ("openbox", ONE, ABOUT), ("openbox", DPI144, NEW_PUZZLE),
            ("openbox", DPI144, ABOUT), ("xfwm4", ONE, NEW_PUZZLE), ("xfwm4", ONE, ABOUT),
            ("xfwm4", DPI144, NEW_PUZZLE), ("xfwm4", QT15, ABOUT), ("kwin", ONE, NEW_PUZZLE),
            ("kwin", ONE, ABOUT), ("kwin", QT15, NEW_PUZZLE), ("kwin", QT15, ABOUT),
            ("fluxbox", ONE, NEW_PUZZLE), ("fluxbox", QT15, ABOUT), ("i3-floating", ONE, ABOUT),
            ("i3-floating", QT15, NEW_PUZZLE)]
AT_THE_EDGE = {("xfwm4", QT15.name), ("fluxbox", QT15.name)}


def move_away_from_the_edges(server, frame):
    """Asks the manager to move the frame well inside the screen."""
    frame.configure(x=300, y=150)
    server.x.sync()
    desktop.wait_until(lambda: min(server.outer_geometry(frame)[:2]) > 100,
                       what="the frame to move away from the edges")


@pytest.mark.parametrize("kind, scale, dialog", CENTRING,
                         ids=[f"{k}-{s}-{d[0]}" for k, s, d in CENTRING])
def test_dialogs_are_centred_by_their_outer_rectangles(start_game, server, kind, scale, dialog):
    game = start_game(scale=scale)
    frame = game.frame()
    game.board
    if (kind, scale.name) in AT_THE_EDGE:
        move_away_from_the_edges(server, frame)
    window = open_dialog(game, dialog)

    seen = {}

    def centred():
        fx, fy, fwidth, fheight = server.outer_geometry(frame)
        dx, dy, dwidth, dheight = server.outer_geometry(window)
        seen["offset"] = (dx + dwidth / 2 - (fx + fwidth / 2), dy + dheight / 2 - (fy + fheight / 2))
        return all(abs(d) <= 1 for d in seen["offset"])

    # A dialog is placed again once the manager has placed it and shown its
    # decorations; then it stays.
    try:
        desktop.wait_until(lambda: stays(centred), what="the dialog centred")
    except TimeoutError:
        raise AssertionError(f"the dialog is not centred over the frame: {seen}") from None
    server.key("Escape")
    game.wait_no_window(dialog[0])


BLACK = (0, 0, 0)
VIEW_BACKGROUND = (255, 255, 255)
SAMPLE = 4  # pixels between the points looked at


def unpainted_blocks(image, board):
    """Points of a grid over the picture, outside the board, that start a
    square of black three points wide: never painted (text and lines are
    thinner)."""
    bx, by, bwidth, bheight = board
    black = {(x, y) for y in range(0, image.height, SAMPLE) for x in range(0, image.width, SAMPLE)
             if image.pixel(x, y) == BLACK
             and not (bx <= x < bx + bwidth and by <= y < by + bheight)}
    steps = [(dx * SAMPLE, dy * SAMPLE) for dx in range(3) for dy in range(3)]
    return sorted((x, y) for x, y in black if all((x + dx, y + dy) in black for dx, dy in steps))


def layout_faults(game):
    """What is wrong with the frame laid out to its client area: the menu
    bar at the top, the status bar along the bottom edge, the view in
    between with the board at its top left and its background elsewhere,
    every pixel painted. Empty when all is right."""
    x, y, width, height = game.server.inner_geometry(game.frame())
    image = game.server.grab(x, y, width, height)
    board = desktop.locate_board(image)
    if not board:
        return ["no board"]
    r = game.ratio
    faults = []
    # The bars' own colour: the menu bar beyond its last popup.
    bar = image.pixel(width - round(5 * r), round(5 * r))
    if any(image.pixel(round(10 * r), height - round(k * r)) != bar for k in range(4, 12)):
        faults.append("no status bar along the bottom edge")
    bx, by, bwidth, bheight = board
    beside = [(bx + bwidth + round(10 * r), by + bheight // 2),
              (bx + bwidth // 2, by + bheight + round(10 * r)),
              (width - round(10 * r), height - round(30 * r))]
    if any(image.pixel(px, py) != VIEW_BACKGROUND for px, py in beside):
        faults.append(f"not the view's background beside and below the board: "
                      f"{[image.pixel(px, py) for px, py in beside]}")
    if blocks := unpainted_blocks(image, board):
        faults.append(f"unpainted from {blocks[0]} ({len(blocks)} blocks)")
    return faults


TILE_SCALES = [desktop.SCALES[0], desktop.SCALES[1]]  # 1 and QT_SCALE_FACTOR=1.5


@pytest.mark.parametrize("kind", ["i3"])
@pytest.mark.parametrize("scale", TILE_SCALES, ids=str)
def test_a_tile_the_manager_imposes_is_laid_out_painted_and_left_idle(start_game, server, scale):
    game = start_game(scale=scale)
    frame = game.frame()
    # The tile: the whole screen but i3's border and title.
    _, _, width, height = server.inner_geometry(frame)
    screen = server.x.screen()
    assert width > screen.width_in_pixels * 0.9 and height > screen.height_in_pixels * 0.9
    desktop.wait_until(lambda: not layout_faults(game),
                       what=f"the frame laid out to its tile, not {layout_faults(game)}")
    # The board's fit, which the manager refuses, is not asked for again and
    # again: the game is idle.
    before = rogue_peers.cpu_seconds(game.process.pid)
    time.sleep(5)
    spent = rogue_peers.cpu_seconds(game.process.pid) - before
    assert spent <= 0.05, f"{spent:.2f} s of CPU in 5 s"
    assert not layout_faults(game)


class NewWindowSizes:
    """The sizes each new top-level window of the screen takes, from its
    creation on, and how many it had taken when first mapped, read as they
    come on a connection and a thread of their own, so that a window is
    watched before it is shown."""

    def __init__(self, server):
        self.server = server
        self.x = xdisplay.Display(server.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.sizes = {}  # window id: its sizes in order
        self.late = set()  # windows shown before their sizes were watched
        self.mapped = {}  # window id: how many sizes it had taken when first mapped
        self._stop = self.x.intern_atom("SUDOKU_TEST_STOP")
        self._thread = threading.Thread(target=self._read, daemon=True)
        self._thread.start()

    def close(self):
        """Stops reading, once what came before is read."""
        message = event.ClientMessage(window=self.server.root, client_type=self._stop,
                                      data=(32, [0] * 5))
        self.server.root.send_event(message, event_mask=X.SubstructureNotifyMask)
        self.server.x.sync()
        self._thread.join(desktop.STEP_TIMEOUT)
        self.x.close()

    def _read(self):
        while True:
            e = self.x.next_event()
            if e.type == X.ClientMessage and e.client_type == self._stop:
                return
            if e.type == X.CreateNotify and e.parent == self.root:
                self.sizes[e.window.id] = [(e.width, e.height)]
                try:
                    e.window.change_attributes(event_mask=X.StructureNotifyMask)
                    if e.window.get_attributes().map_state != X.IsUnmapped:
                        self.late.add(e.window.id)
                except xerror.XError:
                    pass  # another client's window, gone again
            elif e.type == X.MapNotify and e.window.id in self.sizes:
                self.mapped.setdefault(e.window.id, len(self.sizes[e.window.id]))
            elif (e.type == X.ConfigureNotify and e.window.id in self.sizes
                  and (e.width, e.height) != self.sizes[e.window.id][-1]):
                self.sizes[e.window.id].append((e.width, e.height))


# Managers that tell the decorations when asked, before mapping (openbox);
# after mapping (kwin, which takes no request, and fluxbox, which never
# answers it); by their frame once mapped (i3, which publishes none); or
# never in answer, though it says it answers (a manager of our own). The
# frame is fitted to the board before it is first shown, whatever the
# decorations: it is shown at the size it keeps.
@pytest.mark.parametrize("kind", ["openbox", "kwin", "fluxbox", "i3-floating", "silent-extents"])
@pytest.mark.parametrize("scale", [desktop.SCALES[0], QT15], ids=str)
def test_the_frame_is_first_shown_at_its_fitted_size(start_game, server, scale):
    for _ in range(3):
        sizes = NewWindowSizes(server)
        try:
            game = start_game(scale=scale)
            frame = game.frame()
            game.board
        finally:
            sizes.close()
        if frame.id not in sizes.late:
            break
        game.stop()
    else:
        pytest.skip("the frame was shown before its sizes could be watched")
    taken = sizes.sizes[frame.id]
    shown = sizes.mapped[frame.id]
    assert taken[shown - 1:] == [taken[-1]], (taken, shown)
    assert taken[-1] == tuple(server.inner_geometry(frame)[2:]), taken
