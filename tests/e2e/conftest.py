"""End-to-end cases: the real sudoku program on a real X server.

Fixtures:
  servers     the worker's desktop.ServerPool, for a server of another screen.
  server      an Xvfb of this worker's own (started with -displayfd), reused
              by all its cases; parametrized "plain" (no window manager) and
              "openbox" (openbox manages it), one server of each per worker.
  scale       one of desktop.SCALES: scale 1, 1.5 and 2, asked for through
              QT_SCALE_FACTOR or through the server's Xft.dpi resource.
  start_game  start_game(scale=..., env=..., args=..., program=..., on=...)
              starts the program (or another path to it) on `server` (or
              the server `on`) with a fresh
              HOME and XDG folders and gives a desktop.Game; every game
              still running is killed afterwards.
  game        a game started on `server` at `scale`; game.frame() and
              game.board wait for its window and its fitted board.
  bare_window the path of a bare Qt window with a menu bar and a status bar,
              the floor the game is compared with (--bare-window).
The program comes from --sudoku (CTest passes the built one). Without Xvfb
the whole run is skipped.
"""

import os
import shutil

import pytest

import desktop


def pytest_addoption(parser):
    parser.addoption("--sudoku", required=True, help="the sudoku program to drive")
    parser.addoption("--bare-window", help="a bare Qt window to compare the game with")


def pytest_configure(config):
    if not shutil.which("Xvfb"):
        pytest.exit("skipped: Xvfb is not installed (scripts/install-deps.sh installs it)",
                    returncode=77)


@pytest.fixture(scope="session")
def program(pytestconfig):
    return os.path.abspath(pytestconfig.getoption("--sudoku"))


@pytest.fixture(scope="session")
def bare_window(pytestconfig):
    path = pytestconfig.getoption("--bare-window")
    if not path:
        pytest.skip("no bare Qt window to compare with (--bare-window)")
    return os.path.abspath(path)


@pytest.fixture(scope="session")
def servers():
    pool = desktop.ServerPool()
    yield pool
    pool.close()


@pytest.fixture(params=["plain", "openbox"])
def server(request, servers):
    return servers.get(request.param)


@pytest.fixture(params=desktop.SCALES, ids=str)
def scale(request):
    return request.param


@pytest.fixture
def start_game(server, program):
    games = []

    def start(scale=None, env=None, args=(), program=program, on=None):
        game = desktop.Game(on or server, program, scale=scale, env=env, args=args)
        games.append(game)
        return game

    yield start
    for game in games:
        game.stop()


@pytest.fixture
def game(start_game, scale):
    return start_game(scale=scale)
