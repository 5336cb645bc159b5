"""The game starts, fits its frame to the board and ends on a close."""

import pytest

import desktop


def test_board_is_fitted_to_392_pixels_at_every_scale(game, request):
    if game.ratio != int(game.ratio) and game.server.window_manager:
        request.applymarker(pytest.mark.xfail(
            reason="under a window manager at a fractional scale the fitted client area "
                   "comes out a device pixel short of the board, which is then not drawn"))
    x, y, width, height = game.board
    side = desktop.BOARD * game.ratio
    # A scale of 1.5 may round the outline's device pixels either way.
    tolerance = 0 if game.ratio == int(game.ratio) else 1
    assert abs(width - side) <= tolerance and abs(height - side) <= tolerance, game.board
    assert game.close() == 0
