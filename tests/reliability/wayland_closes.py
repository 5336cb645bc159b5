#!/usr/bin/python3
"""Closes the game on a nested weston again and again, by its close box and
by Game > Exit, idle and with every processor busy, and counts the closes
that did not end the process with status 0 within a second.

    wayland_closes.py [--closes N] [--way WAY]... PROGRAM [PROGRAM ...]

With several programs (an old build beside a new one) they take turns,
block by block, on the same compositor, so that both meet the same load.
Prints one line per program, way and load; exits 1 if any close failed.
"""

import argparse
import contextlib
import multiprocessing
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import desktop  # noqa: E402
import wayland  # noqa: E402

CLOSE_LIMIT = 1.0  # seconds from the close to the end of the process
HANG_LIMIT = 5.0  # after this a process that has not ended counts as hung
BLOCK = 10  # closes of one program before the next one takes its turn
WAYS = ["close box", "Game > Exit"]


def spin():
    while True:
        pass


@contextlib.contextmanager
def every_processor_busy(busy):
    spinners = [multiprocessing.Process(target=spin, daemon=True)
                for _ in range(os.cpu_count() if busy else 0)]
    for spinner in spinners:
        spinner.start()
    try:
        yield
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.join()


def close_once(compositor, program, way):
    """One game started and closed: 'ok', 'late' (status 0, too slow),
    'hung' (the window gone, the process not), 'status N', or 'unclosed'
    when the window never took the close, 'error (...)' when the game
    never came up or its menu never opened."""
    # The last game's window may still show for a moment after its end.
    desktop.wait_until(lambda: not desktop.locate_board(compositor.screen()),
                       what="the last game's window to go")
    game = wayland.WaylandGame(compositor, program)
    try:
        return close_game(compositor, game, way)
    except (TimeoutError, RuntimeError) as failure:
        return f"error ({failure})"
    finally:
        game.stop()


def close_game(compositor, game, way):
    game.board  # noqa: B018 - waits for the fitted board
    for _ in range(3):
        if way == "close box":
            compositor.click(*game.title_bar_point(wayland.CLOSE_BUTTON_FROM_RIGHT))
        else:
            game.menu_command("Game", "x")
        closed = time.monotonic()
        try:
            status = game.process.wait(HANG_LIMIT)
        except subprocess.TimeoutExpired:
            if game.find_board():
                continue  # the click or the key went astray: not a close
            return "hung"
        if status != 0:
            return f"status {status}"
        return "ok" if time.monotonic() - closed <= CLOSE_LIMIT else "late"
    return "unclosed"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--closes", type=int, default=200, help="closes per program, way and load")
    parser.add_argument("--way", action="append", choices=WAYS, dest="ways",
                        help="one way to close (given again for more); both unless given")
    # A program named by a path is started from another folder: the path
    # is made absolute.
    parser.add_argument("programs", nargs="+",
                        type=lambda p: os.path.abspath(p) if os.sep in p else p)
    options = parser.parse_args()
    failed = False
    for busy in (False, True):
        load = "loaded" if busy else "idle"
        compositor = wayland.NestedWeston()
        try:
            with every_processor_busy(busy):
                for way in options.ways or WAYS:
                    outcomes = {program: [] for program in options.programs}
                    while len(outcomes[options.programs[-1]]) < options.closes:
                        for program in options.programs:
                            for _ in range(min(BLOCK, options.closes - len(outcomes[program]))):
                                outcomes[program].append(close_once(compositor, program, way))
                    for program, results in outcomes.items():
                        bad = [r for r in results if r != "ok"]
                        failed |= bool(bad)
                        counts = ", ".join(f"{results.count(r)} {r}" for r in sorted(set(bad)))
                        print(f"{program}: {way}, {load}: {len(bad)} of {len(results)} closes "
                              f"failed{' (' + counts + ')' if bad else ''}", flush=True)
        finally:
            compositor.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
