"""On a 16-bit screen, as VNC and some remote desktops have, the board's
digits have the shapes they have on a 24-bit one, at every scale."""

import pytest

import desktop

PITCH = desktop.PITCH
INSIDE = 4, 43  # a cell's pixels inside the grid lines, from its corner


def truncated(colour):
    """A colour as a 16-bit screen keeps it: 5, 6 and 5 bits."""
    r, g, b = colour
    return (r & 0xF8, g & 0xFC, b & 0xF8)


def digit_shapes(game):
    """The shapes of the digits on the board, by digit colour and by where
    the cell falls on the device pixels (at a fractional scale neighbouring
    cells start at different fractions of a pixel):
    {(colour, phase): {frozenset of (x, y) from the cell's corner, ...}}."""
    x, y, width, height = game.board
    image = game.server.grab(x, y, width, height)
    ratio = game.ratio
    shapes = {}
    for row in range(9):
        for col in range(9):
            phase = (PITCH * col * ratio % 1, PITCH * row * ratio % 1)
            left, top = (int((PITCH * n + INSIDE[0]) * ratio) for n in (col, row))
            side = int((INSIDE[1] - INSIDE[0]) * ratio)
            pixels = {}
            for dy in range(side):
                for dx in range(side):
                    colour = image.pixel(left + dx, top + dy)
                    if colour not in (desktop.BOARD_RGB, (0, 0, 0)):
                        pixels.setdefault(truncated(colour), set()).add((dx, dy))
            for colour, shape in pixels.items():
                shapes.setdefault((colour, phase), set()).add(frozenset(shape))
    return shapes


@pytest.fixture(scope="module")
def shapes_at(program):
    def shapes(depth, scale):
        server = desktop.XServer(window_manager=False, depth=depth)
        try:
            game = desktop.Game(server, program, scale=scale)
            try:
                return digit_shapes(game)
            finally:
                game.stop()
        finally:
            server.close()
    return shapes


def test_digits_keep_their_shapes_at_depth_16(shapes_at, scale):
    deep, shallow = shapes_at(24, scale), shapes_at(16, scale)
    # A start shows givens only, each digit in its colour. The two starts may
    # show different puzzles, so each digit is compared where both show it
    # on cells that fall alike on the pixels; there all its cells look alike.
    common = deep.keys() & shallow.keys()
    assert len(common) >= 3, (sorted(deep), sorted(shallow))
    for key in common:
        assert len(deep[key]) == 1, key
        assert shallow[key] == deep[key], f"digit of colour {key[0]} differs at depth 16"
