"""Other clients that do not play by the rules (rogue_peers.py): a window
manager that maximizes the frame again each time it is taken off, a client
that asks openbox to maximize it again after each refusal, a client that
floods the frame with state changes, and one that destroys the frame. The
game neither fights them for ever nor falls behind them, and ends as a
closed frame ends when its window is taken from it.

The CPU the game spends is read from outside, in /proc, and bounded
generously: the bounds catch a loop, not a slow machine."""

import os
import subprocess
import sys
import time

import pytest
from Xlib import X, Xatom

import desktop
from desktop import idle, input_error_box_open, new_puzzle_open
import rogue_peers

PEERS = rogue_peers.__file__
WATCH = 5.0  # seconds a fight is watched for
IDLE_CPU = 0.25  # seconds of CPU in WATCH that no fight, only a loop, exceeds


class Peer:
    """One rogue peer running; its printed lines are counted."""

    def __init__(self, server, role, *args):
        self.out = os.path.join(server.workdir, f"{role}.{time.monotonic_ns()}.out")
        with open(self.out, "wb") as out:
            self.process = subprocess.Popen([sys.executable, PEERS, role, server.name,
                                             *map(str, args)], stdout=out)

    def count(self, word):
        with open(self.out) as f:
            return sum(line.strip() == word for line in f)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


@pytest.fixture
def peers():
    running = []

    def start(server, role, *args):
        running.append(Peer(server, role, *args))
        return running[-1]

    yield start
    for peer in running:
        peer.stop()


@pytest.fixture
def insistent_server(peers):
    """A server of this case's own, managed by the insistent manager."""
    server = desktop.XServer(window_manager=False)
    manager = peers(server, "insistent-manager")
    check = server.atom("_NET_SUPPORTING_WM_CHECK")
    desktop.wait_until(lambda: server.root.get_full_property(check, X.AnyPropertyType),
                       what="the insistent manager to manage the screen")
    yield server, manager
    server.close()


def maximized(server, window):
    value = window.get_full_property(server.atom("_NET_WM_STATE"), Xatom.ATOM)
    atoms = set(value.value) if value else set()
    return {server.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            server.atom("_NET_WM_STATE_MAXIMIZED_HORZ")} <= atoms


def test_a_manager_that_maximizes_again_is_given_in_to(insistent_server, program):
    server, manager = insistent_server
    game = desktop.Game(server, program)
    try:
        frame = game.frame()
        desktop.wait_until(lambda: manager.count("request") >= 1, what="a first refusal")
        before = rogue_peers.cpu_seconds(game.process.pid)
        time.sleep(WATCH)  # the time the fight is watched for
        spent = rogue_peers.cpu_seconds(game.process.pid) - before
        requests = manager.count("request")
        print(f"insistent manager: {requests} requests, {spent:.2f} s CPU in {WATCH} s")
        assert requests <= 3
        assert spent <= IDLE_CPU
        # The manager has its way, and the game still answers.
        assert maximized(server, frame)
        assert game.close() == 0
    finally:
        game.stop()


def test_a_client_asking_openbox_to_maximize_again_is_given_in_to(start_game, server, peers):
    if not server.window_manager:
        pytest.skip("only a window manager maximizes")
    game = start_game()
    game.board
    frame = game.frame()
    before = rogue_peers.cpu_seconds(game.process.pid)
    client = peers(server, "maximize-again", frame.id, WATCH)
    client.process.wait(WATCH + desktop.STEP_TIMEOUT)
    spent = rogue_peers.cpu_seconds(game.process.pid) - before
    rounds = client.count("round")
    print(f"maximize-again client: {rounds} rounds, {spent:.2f} s CPU in {WATCH} s")
    assert rounds <= 3
    assert spent <= IDLE_CPU
    assert maximized(server, frame)


FLOOD = 60000  # changes in a flood: some seconds of them


def flooded(start_game, peers, server, kind, program=None):
    """How long the game (or another program) takes to answer once a flood
    of KIND has ended, and the CPU the flood cost it."""
    game = start_game(program=program) if program else start_game()
    window = desktop.wait_until(lambda: next(iter(game.windows()), None),
                                what="the program's window")
    if not program:
        game.board
    rogue_peers.answer_time(server, window)  # it answers before
    before = rogue_peers.cpu_seconds(game.process.pid)
    flood = peers(server, "flood", window.id, kind, FLOOD)
    flood.process.wait(60)
    answered = rogue_peers.answer_time(server, window)
    spent = rogue_peers.cpu_seconds(game.process.pid) - before
    game.stop()
    return answered, spent


def test_after_a_flood_the_game_answers_as_soon_as_a_bare_window(start_game, server, peers,
                                                                  bare_window):
    if server.window_manager:
        pytest.skip("the flood needs no window manager, and one would only add its own work")
    ours, ours_cpu = flooded(start_game, peers, server, "state")
    bare, bare_cpu = flooded(start_game, peers, server, "state", bare_window)
    print(f"state flood of {FLOOD} changes: answered after {ours:.2f} s (bare Qt {bare:.2f} s), "
          f"CPU {ours_cpu:.2f} s (bare Qt {bare_cpu:.2f} s)")
    # Twice the bare window's time, and half a second for a busy machine.
    assert ours <= 2 * bare + 0.5


@pytest.mark.parametrize("showing", [idle, new_puzzle_open, input_error_box_open],
                         ids=lambda f: f.__name__)
def test_a_frame_destroyed_by_another_client_ends_the_game(start_game, showing):
    """As a frame closed ends the game: status 0, nothing asked, nothing said."""
    game = start_game()
    game.board
    showing(game)
    s = game.server
    s.x.create_resource_object("window", game.frame().id).destroy()
    s.x.sync()
    assert game.wait_exit() == 0
    assert game.stderr() == ""
