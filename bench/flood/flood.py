#!/usr/bin/python3
"""How soon the game answers after a flood of changes to its frame's
_NET_WM_STATE, against a bare Qt window with a menu bar and a status bar
(the floor: what Qt itself spends on such a flood). On one X server without
a window manager, the two alternate round by round, each meeting the same
number of changes from the flooding client of tests/e2e/rogue_peers.py;
a round times the first answer to a window manager's ping after the last
change, and the CPU the program spent from the flood's start to that answer.
Prints each round, then the median of the paired ratios (ours / bare) with
their smallest and largest.

  bench/flood/flood.py GAME BARE_WINDOW [--rounds N] [--changes C] [--kind state|configure]
  (for instance build/sudoku build/bench_bare_window)
"""
import argparse
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import desktop  # noqa: E402
import rogue_peers  # noqa: E402


def one_round(server, program, kind, changes, is_game):
    game = desktop.Game(server, program)
    try:
        window = desktop.wait_until(lambda: next(iter(game.windows()), None),
                                    what="the program's window")
        if is_game:
            game.board
        rogue_peers.answer_time(server, window)
        before = rogue_peers.cpu_seconds(game.process.pid)
        subprocess.run([sys.executable, rogue_peers.__file__, "flood", server.name, str(window.id),
                        kind, str(changes)], check=True, stdout=subprocess.DEVNULL)
        answered = rogue_peers.answer_time(server, window)
        return answered, rogue_peers.cpu_seconds(game.process.pid) - before
    finally:
        game.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("bare")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--changes", type=int, default=60000)
    parser.add_argument("--kind", choices=["state", "configure"], default="state")
    options = parser.parse_args()
    # The programs start in a home of their own.
    options.game, options.bare = os.path.abspath(options.game), os.path.abspath(options.bare)
    server = desktop.XServer(window_manager=False)
    ratios = []
    try:
        print(f"{options.kind} flood of {options.changes} changes; seconds to answer, CPU seconds")
        for n in range(options.rounds):
            # Block by block, each program first every other round.
            order = [("ours", options.game, True), ("bare", options.bare, False)]
            if n % 2:
                order.reverse()
            figures = {name: one_round(server, path, options.kind, options.changes, is_game)
                       for name, path, is_game in order}
            (ours, ours_cpu), (bare, bare_cpu) = figures["ours"], figures["bare"]
            ratios.append(ours / bare)
            print(f"round {n + 1}: ours {ours:.3f} s ({ours_cpu:.2f} CPU), "
                  f"bare Qt {bare:.3f} s ({bare_cpu:.2f} CPU), ratio {ours / bare:.3f}", flush=True)
    finally:
        server.close()
    print(f"ours / bare Qt: median {statistics.median(ratios):.3f}, "
          f"from {min(ratios):.3f} to {max(ratios):.3f} over {len(ratios)} rounds")


if __name__ == "__main__":
    main()
