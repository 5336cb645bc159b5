"""The frame's geometry on a real desktop: the fit to the board at every
scale a desktop sets, the frame's outer size at creation, what a click
repaints, and sizes asked for by a drag or by the window manager."""

import time

import pytest
from Xlib import X
from Xlib.ext import damage

import desktop

WHITE = (255, 255, 255)
VIEW_EDGE = 2  # the board view's sunken edge, each side
INITIAL_OUTER = (450, 500)  # the frame's outer size until the first fitting

# Every scale factor and Xft.dpi a desktop offers, beyond the harness' own.
ALL_SCALES = [
    desktop.Scale("1", 1.0),
    *(desktop.Scale(f"qt{s}", s, env={"QT_SCALE_FACTOR": str(s)})
      for s in (1.25, 1.5, 1.75, 2.0, 2.5, 3.0)),
    *(desktop.Scale(f"dpi{d}", d / 96, xft_dpi=d) for d in (120, 144, 168, 192)),
]


@pytest.fixture(scope="module")
def _large_servers():
    servers = {}
    yield servers
    for server in servers.values():
        server.close()


@pytest.fixture(params=["plain", "openbox"])
def large_server(request, _large_servers):
    """A screen as large as those desktops that scale by 3 have."""
    kind = request.param
    if kind not in _large_servers:
        _large_servers[kind] = desktop.XServer(window_manager=kind == "openbox",
                                               screen="3840x2160")
    return _large_servers[kind]


@pytest.fixture
def start_large_game(large_server, program):
    games = []

    def start(scale):
        games.append(desktop.Game(large_server, program, scale=scale))
        return games[-1]

    yield start
    for game in games:
        game.stop()


def is_integral(ratio):
    return ratio == int(ratio)


def settled_board(game):
    """The board once two looks a moment apart find it the same."""
    def same_twice():
        first = game.find_board()
        time.sleep(0.2)
        return first if first and first == game.find_board() else None
    game.frame()
    return desktop.wait_until(same_twice, what="the fitted board to stay put")


@pytest.mark.parametrize("scale", ALL_SCALES, ids=str)
def test_fitted_board_is_drawn_whole_at_every_scale(start_large_game, scale):
    game = start_large_game(scale)
    x, y, width, height = settled_board(game)
    side = desktop.BOARD * scale.ratio
    tolerance = 0 if is_integral(scale.ratio) else 1
    assert abs(width - side) <= tolerance and abs(height - side) <= tolerance, (width, height)
    # The view is the board and its edge, so the frame is no wider than that.
    _, _, inner_width, _ = game.server.inner_geometry(game.frame())
    assert abs(inner_width - (desktop.BOARD + 2 * VIEW_EDGE) * scale.ratio) <= 1
    # No seam of the window's white background shows through the board.
    image = game.server.grab(x, y, width, height)
    assert WHITE not in image.colours()
    # The box edges are three black lines wide.
    row = image.row(height // 2 + 3)
    assert row[:round(3 * scale.ratio)] == [(0, 0, 0)] * round(3 * scale.ratio)
