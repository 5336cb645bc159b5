"""On a 16-bit screen, as VNC and some remote desktops have, the board's
digits have the shapes they have on a 24-bit one."""

import pytest

import desktop

PITCH = 43


def truncated(colour):
    """A colour as a 16-bit screen keeps it: 5, 6 and 5 bits."""
    r, g, b = colour
    return (r & 0xF8, g & 0xFC, b & 0xF8)


def digit_shapes(game):
    """The pixels of each digit colour inside the cells, relative to the
    cell's corner: {colour: {(x, y), ...}}, one shape per colour, every
    cell of that colour adding to it."""
    x, y, _, _ = game.board
    image = game.server.grab(x, y, desktop.BOARD, desktop.BOARD)
    shapes = {}
    for row in range(9):
        for col in range(9):
            # Inside the grid lines around the cell.
            left, top = PITCH * col + 4, PITCH * row + 4
            for dy in range(40):
                for dx in range(40):
                    colour = image.pixel(left + dx, top + dy)
                    if colour not in (desktop.BOARD_RGB, (0, 0, 0)):
                        shapes.setdefault(truncated(colour), set()).add((dx, dy, row, col))
    return shapes


def per_cell(shape):
    """A digit's pixels by cell: {(row, col): frozenset of (x, y)}."""
    cells = {}
    for dx, dy, row, col in shape:
        cells.setdefault((row, col), set()).add((dx, dy))
    return {cell: frozenset(pixels) for cell, pixels in cells.items()}


@pytest.fixture(scope="module")
def shapes_at(program):
    def shapes(depth):
        server = desktop.XServer(window_manager=False, depth=depth)
        try:
            game = desktop.Game(server, program)
            try:
                return digit_shapes(game)
            finally:
                game.stop()
        finally:
            server.close()
    return shapes


def test_digits_keep_their_shapes_at_depth_16(shapes_at):
    deep, shallow = shapes_at(24), shapes_at(16)
    # A start shows givens only, each digit in its colour, all of a digit
    # alike; the two starts may show different puzzles, so each digit's
    # shape is compared where both show it.
    common = deep.keys() & shallow.keys()
    assert len(common) >= 3, (sorted(deep), sorted(shallow))
    for colour in common:
        deep_shapes = set(per_cell(deep[colour]).values())
        shallow_shapes = set(per_cell(shallow[colour]).values())
        assert len(deep_shapes) == 1, colour
        assert shallow_shapes == deep_shapes, f"digit of colour {colour} differs at depth 16"
