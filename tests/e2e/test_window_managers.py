"""The game under the window managers players use, each started by the
test: a click on the frame behind a modal dialog brings the dialog to the
front, dialogs are centred by the windows' outer rectangles, the frame is
450 x 500 with its decorations until fitted, and a size the manager
imposes is the frame's size."""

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


def root_child(server, window):
    """The window the manager put on the root for a client: its frame."""
    while True:
        parent = window.query_tree().parent
        if parent.id == server.root.id:
            return window
        window = parent


def stays(condition, seconds=0.3):
    """Whether condition() holds all through a while."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(0.02)
    return True


def stacked_above(server, upper, lower):
    order = [w.id for w in server.root.query_tree().children]
    return order.index(root_child(server, upper).id) > order.index(root_child(server, lower).id)


@pytest.mark.parametrize("kind", ["i3-floating", "openbox", "kwin"])
@pytest.mark.parametrize("dialog", [NEW_PUZZLE], ids=lambda d: d[0])
def test_a_click_on_the_disabled_frame_brings_its_dialog_to_the_front(start_game, server, dialog):
    game = start_game()
    frame = game.frame()
    game.board
    window = open_dialog(game, dialog)
    # A corner of the frame's client area, clear of the dialog.
    fx, fy, _, _ = server.inner_geometry(frame)
    for _ in range(2):
        server.click(fx + 5, fy + 5)
        # Whatever the manager raised on the click, the dialog ends in front.
        desktop.wait_until(lambda: stays(lambda: stacked_above(server, window, frame)
                                         and server.has_focus(window)),
                           what="the dialog in front with the keyboard")
    server.key("Escape")
    game.wait_no_window(dialog[0])


DPI144 = desktop.Scale("dpi144", 1.5, xft_dpi=144)
# Managers that tell the decorations before a window is shown (openbox,
# xfwm4) and after (kwin, fluxbox). At 1.5, kwin's and fluxbox's
# decorations round to logical pixels up to 1.5 device pixels off; xfwm4 at
# 1.5 and fluxbox place the About box 7 to 12 pixels aside of where it asks.
ONE = desktop.SCALES[0]
CENTRING = [("openbox", ONE, NEW_PUZZLE), ("openbox", ONE, ABOUT), ("openbox", DPI144, NEW_PUZZLE),
            ("openbox", DPI144, ABOUT), ("xfwm4", ONE, NEW_PUZZLE), ("xfwm4", ONE, ABOUT),
            ("xfwm4", DPI144, NEW_PUZZLE), ("kwin", ONE, NEW_PUZZLE), ("kwin", ONE, ABOUT),
            ("fluxbox", ONE, NEW_PUZZLE)]


@pytest.mark.parametrize("kind, scale, dialog", CENTRING,
                         ids=[f"{k}-{s}-{d[0]}" for k, s, d in CENTRING])
def test_dialogs_are_centred_by_their_outer_rectangles(start_game, server, scale, dialog):
    game = start_game(scale=scale)
    frame = game.frame()
    game.board
    window = open_dialog(game, dialog)

    def offset():
        fx, fy, fwidth, fheight = server.outer_geometry(frame)
        dx, dy, dwidth, dheight = server.outer_geometry(window)
        return (dx + dwidth / 2 - (fx + fwidth / 2), dy + dheight / 2 - (fy + fheight / 2))

    # A dialog whose decorations become known once shown is centred again then.
    desktop.wait_until(lambda: all(abs(d) <= 1 for d in offset()),
                       what=f"the dialog centred over the frame, not {offset()}", timeout=3)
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


INITIAL_OUTER = (450, 500)


class NewWindowSizes:
    """The sizes each new top-level window of the screen takes, from its
    creation on, read as they come on a connection and a thread of their
    own, so that a window is watched before it is shown."""

    def __init__(self, server):
        self.server = server
        self.x = xdisplay.Display(server.name)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.sizes = {}  # window id: its sizes in order
        self.late = set()  # windows shown before their sizes were watched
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
            elif (e.type == X.ConfigureNotify and e.window.id in self.sizes
                  and (e.width, e.height) != self.sizes[e.window.id][-1]):
                self.sizes[e.window.id].append((e.width, e.height))


def decorations(server, window):
    """What the manager adds to the window across and down: its published
    extents, or else its frame around the window, border included."""
    extents = window.get_full_property(server.atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
    if extents:
        left, right, top, bottom = extents.value
        return (left + right, top + bottom)
    _, _, width, height = server.inner_geometry(window)
    frame = window
    while (parent := frame.query_tree().parent).id != server.root.id:
        frame = parent
    geometry = frame.get_geometry()
    border = 2 * geometry.border_width
    return (geometry.width + border - width, geometry.height + border - height)


# Managers that tell the decorations when asked, before mapping (openbox);
# after mapping (kwin, which takes no request, and fluxbox, which never
# answers it); by their frame once mapped (i3, which publishes none); or
# never in answer, though it says it answers (a manager of our own).
@pytest.mark.parametrize("kind", ["openbox", "kwin", "fluxbox", "i3-floating", "silent-extents"])
def test_the_frame_is_450_by_500_with_its_decorations_until_fitted(start_game, server):
    for _ in range(3):
        sizes = NewWindowSizes(server)
        try:
            game = start_game()
            frame = game.frame()
            game.board
        finally:
            sizes.close()
        if frame.id not in sizes.late:
            break
        game.stop()
    else:
        pytest.skip("the frame was shown before its sizes could be watched")
    dw, dh = decorations(server, frame)
    # The last size before the fitted one.
    width, height = sizes.sizes[frame.id][-2]
    assert (width + dw, height + dh) == INITIAL_OUTER, (sizes.sizes[frame.id], (dw, dh))
