"""The game under the window managers players use, each started by the
test: a click on or an activation of a window under a modal box (the frame
under a dialog, a dialog under its message box) brings the boxes to the
front, and dialogs are centred by the windows' outer rectangles."""

import time

import pytest
from Xlib import X
from Xlib.protocol import event

import desktop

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
