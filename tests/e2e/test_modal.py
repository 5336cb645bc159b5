"""A modal dialog keeps the keyboard while it runs, whatever the player
clicks on the frame behind it, and gives it back to the frame when it ends,
however it ends."""

import os
import shutil
import time

import pytest

from desktop import holds_for, wait_until

NEW_PUZZLE = ("New Puzzle", ("g", "n"))
ABOUT = ("About Sudoku", ("h", "a"))

# Places of the New Puzzle buttons, as fractions of its 159 x 126 dialog units.
OK_BUTTON = (120 / 159, 22 / 126)
CANCEL_BUTTON = (120 / 159, 39 / 126)


def open_dialog(game, dialog):
    title, keys = dialog
    game.menu_command(*keys)
    return game.wait_dialog(title)


def press(key):
    return lambda game, window: game.server.key(key)


def click(place):
    return lambda game, window: game.click_in_window(window, *place)


def close_box(game, window):
    game.server.close_window(window)


ENDINGS = [
    (NEW_PUZZLE, "OK", click(OK_BUTTON)),
    (NEW_PUZZLE, "Cancel", click(CANCEL_BUTTON)),
    (NEW_PUZZLE, "Enter", press("Return")),
    (NEW_PUZZLE, "Escape", press("Escape")),
    (NEW_PUZZLE, "close box", close_box),
    (ABOUT, "Enter", press("Return")),
    (ABOUT, "Escape", press("Escape")),
    (ABOUT, "close box", close_box),
]


@pytest.mark.parametrize("dialog, how, end", ENDINGS,
                         ids=[f"{d[0]} {how}" for d, how, _ in ENDINGS])
def test_the_frame_has_the_keyboard_again_once_a_dialog_ends(start_game, dialog, how, end):
    game = start_game()
    window = open_dialog(game, dialog)
    end(game, window)
    game.wait_no_window(dialog[0])
    wait_until(lambda: game.server.has_focus(game.frame()), what="the frame to have the keyboard")
    # Typed without giving the frame the keyboard: it must have it.
    game.type_menu_keys(*NEW_PUZZLE[1])
    game.wait_window(NEW_PUZZLE[0])


CLICKS_ON_THE_FRAME = {
    "board": lambda game: game.click_board(200, 200),
    "menu bar": lambda game: game.click_in_window(game.frame(), 0.05, 0.02),
    "status bar": lambda game: game.click_in_window(game.frame(), 0.9, 0.985),
}


@pytest.mark.parametrize("dialog", [NEW_PUZZLE, ABOUT], ids=lambda d: d[0])
@pytest.mark.parametrize("where", CLICKS_ON_THE_FRAME)
def test_a_click_on_the_frame_leaves_the_keyboard_with_the_dialog(start_game, dialog, where):
    game = start_game()
    window = open_dialog(game, dialog)
    CLICKS_ON_THE_FRAME[where](game)
    holds_for(lambda: game.server.has_focus(window), what="the dialog keeping the keyboard")
    game.server.key("Escape")
    game.wait_no_window(dialog[0])


@pytest.mark.parametrize("dismiss", ["Return", "Escape", "close box"])
def test_the_puzzle_id_field_has_the_keyboard_after_the_input_error_box(start_game, dismiss):
    game = start_game()
    dialog = open_dialog(game, NEW_PUZZLE)
    game.refuse_puzzle_id(dialog)
    keys = game.server.key
    box = game.wait_dialog("sudoku")
    if dismiss == "close box":
        game.server.close_window(box)
    else:
        keys(dismiss)
    game.wait_no_window("sudoku")
    wait_until(lambda: game.server.has_focus(dialog), what="the dialog to have the keyboard")
    # Only the field takes the digit; then Enter is OK with a whole number.
    keys("5")
    keys("Return")
    game.wait_no_window(NEW_PUZZLE[0])


def test_the_frame_keeps_its_look_behind_a_dialog(game):
    x, y, width, height = game.server.inner_geometry(game.frame())
    board_x, board_y, _, board_side = game.board
    # The menu bar above the board and the status bar below it: the dialog,
    # centred over the frame, covers neither.
    strips = [(x, y, width, board_y - y), (x, board_y + board_side, width,
                                           y + height - board_y - board_side)]

    def look():
        return [game.server.grab(*strip).data for strip in strips]

    # The frame may still be settling just after it shows: the look to keep
    # is the one it comes to rest in, the same in two looks a moment apart.
    def same_twice():
        first = look()
        time.sleep(0.2)
        return first if first == look() else None

    before = wait_until(same_twice, what="the frame to come to rest")
    open_dialog(game, NEW_PUZZLE)
    holds_for(lambda: look() == before,
              what="the menu bar and status bar looking as before")


def started_as_link(program, folder, name):
    link = os.path.join(folder, name)
    os.symlink(program, link)
    return link


def started_as_copy(program, folder, name):
    return shutil.copy(program, os.path.join(folder, name))


def started_by_name_on_the_path(program, folder, name):
    """As the installed game's command is: a link found on PATH by its name."""
    started_as_link(program, folder, name)
    return name


PROGRAM_FILES = [
    ("link", started_as_link, "marnox-sudoku", "sudoku"),
    ("link on PATH", started_by_name_on_the_path, "marnox-sudoku", "sudoku"),
    ("copy", started_as_copy, "other-name", "other-name"),
    ("copy with an extension", started_as_copy, "other-name.bin", "other-name"),
]


@pytest.mark.parametrize("made_as, name, caption", [row[1:] for row in PROGRAM_FILES],
                         ids=[row[0] for row in PROGRAM_FILES])
def test_the_input_error_box_is_captioned_with_the_program_files_name(
        start_game, program, tmp_path, made_as, name, caption):
    started = made_as(program, str(tmp_path), name)
    game = start_game(program=started,
                      env={"PATH": f"{tmp_path}{os.pathsep}{os.environ.get('PATH', '')}"})
    game.refuse_puzzle_id(open_dialog(game, NEW_PUZZLE))
    s = game.server
    box = wait_until(lambda: next((w for w in game.windows() if s.window_title(w) != NEW_PUZZLE[0]
                                   and not (s.window_title(w) or "").startswith("Marnox")), None),
                     what="the input-error box")
    assert s.window_title(box) == caption
    game.wait_dialog(caption)
    game.server.key("Return")
    game.wait_no_window(caption)
