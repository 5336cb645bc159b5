"""The program takes no arguments, and the windowing library's own options
do not get through either: the game looks and behaves as without them."""

import os

import pytest

from desktop import wait_until

TITLE = "Marnox Sudoku 1.0 VezoRiredar"
STYLESHEET_RGB = (0x12, 0x34, 0x56)


def menu_bar(game):
    """The strip of the frame above the board."""
    x, y, width, _ = game.server.inner_geometry(game.frame())
    return game.server.grab(x, y, width, game.board[1] - y)


def dark_columns(image):
    """The columns of the strip in which some text is drawn."""
    return [x for x in range(image.width)
            if any(sum(image.pixel(x, y)) < 200 for y in range(image.height))]


def title_kept(game, tmp_path):
    assert game.server.window_title(game.frame()) == TITLE
    assert not game.windows("Other")


def menu_at_the_left(game, tmp_path):
    columns = dark_columns(menu_bar(game))
    # "Game" and "Help" take the left part of the bar, mirrored the right.
    assert columns and max(columns) < menu_bar(game).width / 2, columns


def stylesheet_unread(game, tmp_path):
    assert not menu_bar(game).contains(STYLESHEET_RGB)


def shown_on_the_display(game, tmp_path):
    assert game.server.is_viewable(game.frame())


def write_stylesheet(tmp_path):
    path = tmp_path / "style.qss"
    path.write_text("QMenuBar, QStatusBar, QWidget { background: #123456; }\n")
    return str(path)


CASES = [
    ("qwindowtitle", lambda tmp: ["-qwindowtitle", "Other"], title_kept),
    ("reverse", lambda tmp: ["-reverse"], menu_at_the_left),
    ("stylesheet", lambda tmp: ["-stylesheet", write_stylesheet(tmp)], stylesheet_unread),
    ("platform", lambda tmp: ["-platform", "offscreen"], shown_on_the_display),
    ("display", lambda tmp: ["-display", ":9999"], shown_on_the_display),
    ("anything", lambda tmp: ["--help", "puzzle.txt"], shown_on_the_display),
]


@pytest.mark.parametrize("args, check", [(a, c) for _, a, c in CASES],
                         ids=[name for name, _, _ in CASES])
def test_command_line_options_are_ignored(start_game, tmp_path, args, check):
    game = start_game(args=args(tmp_path))
    game.board
    check(game, tmp_path)
    assert game.close() == 0
