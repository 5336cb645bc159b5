"""The game starts, fits its frame to the board and ends on a close."""

import desktop


def test_board_is_fitted_to_392_pixels_at_every_scale(game):
    x, y, width, height = game.board
    side = desktop.BOARD * game.ratio
    # A scale of 1.5 may round the outline's device pixels either way.
    tolerance = 0 if game.ratio == int(game.ratio) else 1
    assert abs(width - side) <= tolerance and abs(height - side) <= tolerance, game.board
    assert game.close() == 0
