"""The display server going away while the game runs ends the game with
status 1 and one clear line, whatever the game was showing."""

import os
import signal

import pytest

import desktop
from desktop import about_open, idle, input_error_box_open, new_puzzle_open


@pytest.fixture(params=["plain", "openbox"])
def own_server(request):
    """A server of this case's own, since the case ends it."""
    server = desktop.XServer(window_manager=None if request.param == "plain" else request.param)
    yield server
    server.close()


@pytest.mark.parametrize("showing", [idle, about_open, new_puzzle_open, input_error_box_open],
                         ids=lambda f: f.__name__)
@pytest.mark.parametrize("end", ["terminate", "kill"])
def test_losing_the_display_is_one_line(own_server, program, showing, end):
    game = desktop.Game(own_server, program)
    try:
        game.board
        showing(game)
        getattr(own_server.process, end)()
        own_server.process.wait()
        assert game.wait_exit() == 1
        errors = game.stderr()
        assert errors.count("\n") == 1 and errors.endswith("\n"), errors
        assert "lost its connection to the graphical display" in errors, errors
    finally:
        game.stop()


def test_a_broken_pipe_leaves_the_game_playing(start_game):
    """A write to a socket whose far end has closed raises SIGPIPE. The game
    catches it, so the failed write is handled (a lost display is then told
    in the one line) instead of the signal ending the game without a word."""
    game = start_game()
    game.board
    os.kill(game.process.pid, signal.SIGPIPE)
    desktop.holds_for(lambda: game.process.poll() is None, what="the game running")
    cell = game.empty_cells()[0]
    game.click_cell(*cell)
    desktop.wait_until(lambda: game.picker_shown_at(*cell), what="the picker")
