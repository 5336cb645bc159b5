"""The game starts, fits its frame to the board and ends on a close,
leaving nothing behind."""

import getpass
import os

from Xlib import X

import desktop


def test_board_is_fitted_to_392_pixels_at_every_scale(game):
    x, y, width, height = game.board
    side = desktop.BOARD * game.ratio
    # A scale of 1.5 may round the outline's device pixels either way.
    tolerance = 0 if game.ratio == int(game.ratio) else 1
    assert abs(width - side) <= tolerance and abs(height - side) <= tolerance, game.board
    assert game.close() == 0


def processes_of_home(home):
    """Processes whose environment names the home: the game's and its children's."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as f:
                if f"HOME={home}".encode() in f.read().split(b"\0"):
                    found.append(pid)
        except OSError:
            pass
    return found


def test_no_session_bus_is_started_where_none_runs(start_game, server):
    game = start_game(env={"DBUS_SESSION_BUS_ADDRESS": None})
    game.board
    assert game.close() == 0
    with open("/var/lib/dbus/machine-id") as f:
        machine = f.read().strip()
    bus = server.atom(f"_DBUS_SESSION_BUS_SELECTION_{getpass.getuser()}_{machine}")
    assert server.x.get_selection_owner(bus) == X.NONE
    assert processes_of_home(game.home) == []
    assert not os.path.exists(os.path.join(game.home, ".dbus"))
