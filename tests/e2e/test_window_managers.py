"""The game under the window managers players use, each started by the
test: a click on the frame behind a modal dialog brings the dialog to the
front, and dialogs are centred by the windows' outer rectangles."""

import time

import pytest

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
