"""What a desktop or a player can do to the game's boxes from outside: a
modal box whose window another client destroys, characters that only look
like nothing typed or pasted into the Puzzle ID field, and text pasted from
another client's selection, read as that client wrote it."""
import os
import subprocess

import pytest
from Xlib import X

import clipboard_owner
import desktop

NEW_PUZZLE, ABOUT, ERROR_BOX = "New Puzzle", "About Sudoku", "sudoku"


def open_new_puzzle(game):
    game.menu_command("g", "n")
    return game.wait_dialog(NEW_PUZZLE)


def open_error_box(game):
    game.refuse_puzzle_id(open_new_puzzle(game))
    return game.wait_window(ERROR_BOX)


def open_about(game):
    game.menu_command("h", "a")
    return game.wait_dialog(ABOUT)


def exits_by_its_own_exit(game):
    """The frame takes input again: its menu's Exit ends the game with 0."""
    game.menu_command("g", "x")
    return game.wait_exit()


@pytest.mark.parametrize("opener", [open_new_puzzle, open_about, open_error_box],
                         ids=["new_puzzle", "about", "input_error_box"])
def test_a_box_destroyed_by_another_client_gives_the_frame_back(start_game, opener):
    game = start_game()
    game.frame()
    box = opener(game)
    game.server.x.create_resource_object("window", box.id).destroy()
    game.server.x.sync()
    if opener is open_error_box:
        # The box goes as its OK would; the dialog under it runs on and cancels.
        game.server.activate(game.wait_window(NEW_PUZZLE))
        game.server.key("Escape")
    desktop.wait_until(lambda: not game.windows(NEW_PUZZLE) and not game.windows(ABOUT)
                       and not game.windows(ERROR_BOX), what="every box to go")
    assert exits_by_its_own_exit(game) == 0


def empty_field(game):
    """The Puzzle ID field of the open dialog gets the focus, emptied."""
    for key in ("Tab", "Tab", "BackSpace"):
        game.server.key(key)


def test_typed_invisible_characters_never_reach_the_field(start_game, server):
    game = start_game()
    open_new_puzzle(game)
    empty_field(game)
    env = dict(os.environ, DISPLAY=server.name)
    for text in ("7", "\u200c", "\u200b", "\u200f", "\u00ad", "7"):
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=env, check=True)
    game.server.key("Return")
    # The field held 77: OK starts it, and no refusal is shown.
    game.wait_no_window(NEW_PUZZLE)
    assert not game.windows(ERROR_BOX)


def test_a_pasted_nul_is_read_as_the_blank_it_shows(start_game, server):
    game = start_game()
    open_new_puzzle(game)
    empty_field(game)
    env = dict(os.environ, DISPLAY=server.name)
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"],
                             stdin=subprocess.PIPE, env=env)
    try:
        owner.stdin.write(b"1\x002")
        owner.stdin.close()
        clipboard = game.server.atom("CLIPBOARD")
        desktop.wait_until(lambda: game.server.x.get_selection_owner(clipboard) != X.NONE,
                           what="the clipboard to hold the text")
        game.server.key("v", modifiers=("Control_L",))
        # The owner serves one paste and ends: the field has had the text.
        owner.wait(timeout=desktop.STEP_TIMEOUT)
    finally:
        owner.kill()
    game.server.key("Return")
    # "1 2" is refused, as it reads.
    game.wait_dialog(ERROR_BOX)
    game.server.key("Return")
    game.wait_no_window(ERROR_BOX)
    assert game.windows(NEW_PUZZLE)


# Each pastes into the focused field of the New Puzzle dialog and returns
# once the field has been served the text; a key typed after it reaches the
# field after the paste. (A manager may hold a click back, and let keys typed
# after it through before it.)
def paste_with_keys(game, owner):
    game.server.key("v", modifiers=("Control_L",))
    owner.wait_served()


def paste_from_the_menu(game, owner):
    """The field's own context menu, its Paste item by its mnemonic. The
    menu reads the clipboard to enable Paste before it shows."""
    game.server.key("Menu")
    desktop.wait_until(lambda: game.server.popup_shown(game.process.pid),
                       what="the field's context menu")
    owner.wait_served()
    game.server.key("p")
    owner.wait_served()
    desktop.wait_until(lambda: not game.server.popup_shown(game.process.pid),
                       what="the context menu to close")


def paste_with_the_middle_button(game, owner):
    """On the middle of the field: 47, 102 of the dialog's 159 x 126 units."""
    game.click_in_window(game.windows(NEW_PUZZLE)[0], 47 / 159, 102 / 126, button=2)
    owner.wait_served()


UTF8, PLAIN_UTF8 = "UTF8_STRING", "text/plain;charset=utf-8"
BOTH = f"{UTF8},{PLAIN_UTF8}"
# How the text is pasted, from which selection, in which forms its owner
# offers it, the text, and whether OK refuses it. A byte order mark is a
# character, not a blank: text that begins with one does not begin with a
# number, in whichever form it comes.
PASTES = [
    (paste_with_keys, "CLIPBOARD", UTF8, "\ufeff42", True),
    (paste_with_keys, "CLIPBOARD", PLAIN_UTF8, "\ufeff42", True),
    (paste_with_keys, "CLIPBOARD", BOTH, "42", False),
    (paste_from_the_menu, "CLIPBOARD", UTF8, "\ufeff42", True),
    (paste_from_the_menu, "CLIPBOARD", BOTH, "42", False),
    (paste_with_the_middle_button, "PRIMARY", UTF8, "\ufeff42", True),
    (paste_with_the_middle_button, "PRIMARY", BOTH, "42", False),
]


@pytest.mark.parametrize(
    "paste, selection, forms, text, refused", PASTES,
    ids=[f"{p.__name__}-{f}-{t.encode('unicode_escape').decode()}"
         for p, _, f, t, _ in PASTES])
def test_pasted_text_is_read_as_its_owner_wrote_it(start_game, server, paste, selection, forms,
                                                   text, refused):
    game = start_game()
    open_new_puzzle(game)
    empty_field(game)
    with clipboard_owner.Owner(server, selection, forms, text.encode()) as owner:
        paste(game, owner)
        game.server.key("Return")
        if refused:
            game.wait_dialog(ERROR_BOX)
            assert game.windows(NEW_PUZZLE)
        else:
            game.wait_no_window(NEW_PUZZLE)
            assert not game.windows(ERROR_BOX)
