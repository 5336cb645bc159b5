"""The game on a Wayland compositor.

On a headless weston: it fits its board to 392 x 392 pixels of its own at
scale 1 and 1.5, and ends with one line when the compositor goes.

On a weston nested in an X server, played with real input at output scale
1 and 2: a click and a pick with the picker in its place, the dialogs modal
and ended from the keyboard, a puzzle solved to "Well Done!", the title
bar's maximize that must not end the game, the close box and Game > Exit,
and weston killed under it."""

import os
import shutil
import signal
import time
from collections import Counter

import pytest

import desktop
from desktop import holds_for, wait_until
from wayland import TITLE_BAR

pytestmark = pytest.mark.skipif(not shutil.which("weston"),
                                reason="weston is not installed (scripts/install-deps.sh)")

DIGIT_RGB = [None, (255, 0, 0), (0, 255, 0), (255, 255, 0), (255, 0, 255), (0, 255, 255),
             (204, 0, 128), (204, 128, 0), (0, 128, 204), (0, 0, 255)]


@pytest.fixture
def weston():
    from wayland import Weston
    compositor = Weston()
    yield compositor
    compositor.close()


@pytest.mark.parametrize("scale", [desktop.SCALES[0], desktop.SCALES[1]], ids=str)
def test_the_board_is_fitted_on_wayland(weston, program, scale):
    game = desktop.Game(None, program, scale=scale, platform="wayland",
                        env={"XDG_RUNTIME_DIR": weston.runtime, "WAYLAND_DISPLAY": weston.socket})
    try:
        side = desktop.BOARD * scale.ratio
        tolerance = 0 if scale.ratio == int(scale.ratio) else 1

        def fitted():
            game._check_running()
            board = desktop.locate_board(weston.screenshot())
            return board if board and all(abs(s - side) <= tolerance for s in board[2:]) else None

        wait_until(fitted, what=f"a {side}-pixel board on weston's screen")
        weston.close()
        assert game.wait_exit() == 1
        assert_one_line_of_loss(game)
    finally:
        game.stop()


def assert_one_line_of_loss(game):
    errors = game.stderr()
    assert errors.count("\n") == 1, errors
    assert "lost its connection to the graphical display" in errors, errors


@pytest.fixture(params=[1, 2], ids=lambda s: f"scale{s}")
def nested(request):
    from wayland import NestedWeston
    compositor = NestedWeston(scale=request.param)
    yield compositor
    compositor.close()


# Cases whose pixels say nothing more at scale 2.
SCALE_1_ONLY = pytest.mark.parametrize("nested", [1], ids=["scale1"], indirect=True)


@pytest.fixture
def played(nested, program):
    """A game on the nested weston, its board fitted and shown."""
    from wayland import WaylandGame
    game = WaylandGame(nested, program)
    game.board  # noqa: B018 - waits for the fitted board
    yield game
    game.stop()


def digits_shown(game):
    """The digit each cell shows, by its colour, 0 for an empty cell."""
    image, r = game.board_image(), game.ratio
    grid = []
    for row in range(9):
        for col in range(9):
            inside = Counter(image.pixel(int((43 * col + dx) * r), int((43 * row + dy) * r))
                             for dx in range(4, 40) for dy in range(4, 40))
            found = [(inside[rgb], digit) for digit, rgb in enumerate(DIGIT_RGB) if inside[rgb]]
            grid.append(max(found)[1] if found else 0)
    return grid


def solved(grid):
    """The grid with every empty cell filled, by trying digits in turn."""
    grid = list(grid)

    def fits(i, d):
        row, col = divmod(i, 9)
        box = [(row // 3 * 3 + k // 3) * 9 + col // 3 * 3 + k % 3 for k in range(9)]
        return all(grid[j] != d for j in [row * 9 + k for k in range(9)]
                   + [k * 9 + col for k in range(9)] + box)

    def fill():
        if 0 not in grid:
            return True
        i = grid.index(0)
        for d in range(1, 10):
            if fits(i, d):
                grid[i] = d
                if fill():
                    return True
        grid[i] = 0
        return False

    assert fill(), "the givens shown have no solution"
    return grid


def write(game, row, col, digit):
    """A click on a cell and a pick of a digit on the picker beside it."""
    game.click_cell(row, col)
    wait_until(lambda: game.picker_shown_at(row, col), what=f"the picker beside ({row},{col})")
    game.pick(row, col, digit)
    wait_until(game.picker_hidden, what="the picker to hide after a pick")


def test_a_click_shows_the_picker_in_its_place_and_a_pick_writes_the_digit(played):
    empty = played.empty_cells()
    # The picker's places: right of and below a cell, and turned back at
    # the right and bottom edges.
    for row, col in [c for c in empty if c[1] <= 6 and c[0] <= 7][:1] + \
                    [c for c in empty if c[1] > 6 or c[0] > 7][:1]:
        before = digits_shown(played)
        digit = next(d for d in range(1, 10) if d not in before[row * 9:row * 9 + 9])
        write(played, row, col, digit)
        wait_until(lambda: digits_shown(played)[row * 9 + col] == digit,
                   what=f"{digit} in ({row},{col})")


def window_up(game, before, *zones, smallest=(200, 100)):
    """Where another window stands beside the frame or over it, once it is
    drawn whole: the output changed beyond the frame's title bar and the
    zones, over at least the smallest width and height."""
    changed = [game.changes_since(before, game.title_bar(), *zones) for _ in range(2)]
    big = changed[0] and all(c >= s * game.ratio for c, s in zip(changed[0][2:], smallest))
    return changed[0] if big and changed[0] == changed[1] else None


def menu_zone(game):
    x, y, _, _ = game.frame()
    return (x, y, 260 * game.ratio, 220 * game.ratio)


def dialog_up(game, before):
    """A dialog, told from a menu (which it is larger than) by its size."""
    return window_up(game, before, menu_zone(game))


def title_bar_of(game, before, window):
    """A point on the title bar of a window found by window_up: along the
    top row of the change, past the title bar's rounded corner and icon."""
    width, height = game.server.area[2:]
    top = window[1]
    row = game.changes_since(before, game.title_bar(), menu_zone(game), (0, 0, width, top),
                             (0, top + 1, width, height))
    return (row[0] + 40 * game.ratio, top + TITLE_BAR / 2 * game.ratio)


@SCALE_1_ONLY
@pytest.mark.parametrize("menu,item,key", [("Game", "n", "Escape"), ("Game", "n", "Return"),
                                           ("Help", "a", "Escape"), ("Help", "a", "Return")])
def test_new_and_about_are_modal_and_end_from_the_keyboard(played, menu, item, key):
    before = played.server.screen()
    givens = digits_shown(played)
    row, col = played.empty_cells()[0]
    played.menu_command(menu, item)
    dialog = wait_until(lambda: played._check_running() or dialog_up(played, before),
                        what=f"the dialog of {menu} > {item}")
    # Modal: the board takes no click while the dialog is up.
    played.click_cell(row, col)
    holds_for(lambda: not played.picker_shown_at(row, col), what="no picker behind the dialog")
    # The click gave weston's keyboard to the frame; a click on the dialog's
    # title bar gives it back.
    played.server.click(*title_bar_of(played, before, dialog))
    played.server.key(key)
    new_puzzle = (menu, key) == ("Game", "Return")
    # A new puzzle changes the board and the status bar: the frame is left out.
    wait_until(lambda: played._check_running() or played.changes_since(
        before, played.title_bar(), *([played.frame()] if new_puzzle else [])) is None,
        what="the dialog to close")
    if new_puzzle:
        wait_until(lambda: digits_shown(played) != givens, what="a new puzzle")
    row, col = played.empty_cells()[0]
    played.click_cell(row, col)
    wait_until(lambda: played.picker_shown_at(row, col), what="the board to take clicks again")


@SCALE_1_ONLY
def test_a_solved_puzzle_says_well_done(played):
    grid = digits_shown(played)
    solution = solved(grid)
    empty = [i for i in range(81) if not grid[i]]
    for i in empty[:-1]:
        write(played, *divmod(i, 9), solution[i])
    last_row, last_col = divmod(empty[-1], 9)
    played.click_cell(last_row, last_col)
    wait_until(lambda: played.picker_shown_at(last_row, last_col), what="the picker for the last cell")
    before = played.server.screen()
    px, py = played.picker_place(last_row, last_col)
    picker = (*played.board_point(px, py), desktop.PICKER * played.ratio, desktop.PICKER * played.ratio)
    cell = (*played.board_point(43 * last_col, 43 * last_row), 44 * played.ratio, 44 * played.ratio)
    played.pick(last_row, last_col, solution[empty[-1]])
    wait_until(lambda: played._check_running() or window_up(
        played, before, picker, cell, smallest=(60, 40)), what="the Well Done! box")
    played.server.key("Return")
    wait_until(lambda: played._check_running() or played.changes_since(
        before, played.title_bar(), picker, cell) is None, what="the box to close")
    assert digits_shown(played) == solution
    # The board is locked: a click opens no picker.
    played.click_cell(last_row, last_col)
    holds_for(lambda: played.picker_hidden(), what="no picker on a solved board")


def test_maximize_on_the_title_bar_leaves_the_game_at_its_size(played):
    from wayland import MAXIMIZE_BUTTON_FROM_RIGHT
    board = played.board
    played.server.click(*played.title_bar_point(MAXIMIZE_BUTTON_FROM_RIGHT))

    # Whatever the compositor shows meanwhile, the game comes back to its
    # size and place and stays there, running, for a second on end.
    since = [time.monotonic()]

    def settled():
        played._check_running()
        if desktop.locate_board(played.server.screen()) != board:
            since[0] = time.monotonic()
        return time.monotonic() - since[0] >= 1.0

    wait_until(settled, what="the board back at its size and place for a second")
    row, col = played.empty_cells()[0]
    played.click_cell(row, col)
    wait_until(lambda: played.picker_shown_at(row, col), what="the board to take clicks")


@pytest.mark.parametrize("way", ["close box", "Game > Exit"])
def test_a_close_ends_the_game_with_status_0_at_once(played, way):
    if way == "close box":
        from wayland import CLOSE_BUTTON_FROM_RIGHT
        played.server.click(*played.title_bar_point(CLOSE_BUTTON_FROM_RIGHT))
    else:
        played.menu_command("Game", "x")
    assert played.wait_exit(timeout=1.0) == 0
    assert played.stderr() == ""


def test_weston_killed_ends_the_game_in_one_line(played, nested):
    os.kill(nested.process.pid, signal.SIGKILL)
    nested.process.wait()
    assert played.wait_exit() == 1
    assert_one_line_of_loss(played)
