#!/usr/bin/env bash
# Click latency of the game against Solo from the sgt puzzles and a plain
# xcb window (the floor: what X input, a drawing answer and the DAMAGE
# report cost by themselves, the method's own overhead), on one X server:
#   bench/click_latency/run.sh [BUILD_DIR] [ROUNDS] [GAME]
# (default: build, 60, BUILD_DIR/sudoku). For each program and step: the
# median and 90th percentile of input to the last damage report in
# milliseconds; per input the damaged rectangles and their area in pixels,
# and the untimed read-back of that area afterwards (its median time, and
# in how many inputs it shows pixels changed by the answer). Ours in two steps: the click that shows the picker beside an empty
# cell and the pick that draws (or, every other round, clears) a digit
# there; Solo's: the click that selects an empty cell and the key of a digit
# (every other round BackSpace).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-60}
game=${3:-$build/sudoku}

scripts/install-deps.sh sgt-puzzles
scripts/build.sh "$build" -- sudoku click_latency bench_floor_window >/dev/null

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own, so that no saved game or setting of the user's plays in.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

. scripts/private_x_server.sh
start_private_x_server "$work" -noreset -br -screen 0 1280x1024x24
xvfb=$xvfb_pid

# NAME FIND_EMPTY STEPS... -- COMMAND: one line per step.
measure() {
  local name=$1
  shift
  "$build/click_latency" --rounds "$rounds" "$@" 2>"$work/$name.log" |
    while read -r step median p90 rects area read changed; do
      printf '  %-8s %-7s %8s %8s %7s %9s %7s %7s\n' "$name" "$step" "$median" "$p90" "$rects" \
        "$area" "$read" "$changed/$rounds"
    done
}

printf 'Click latency on Xvfb, %d inputs per step\n' "$rounds"
printf '  %-8s %-7s %8s %8s %7s %9s %7s %7s\n' program step "median" "p90" rects "area" \
  "read" changed
# The board's first cell starts inside the view's edge, below the menu bar;
# the picker stands right of the cell, its digit 1 in its top left corner.
measure ours --find-empty 2,21,43 open=click:21,21 pick=click:54,11 -- "$game"
measure solo --find-empty 25,49,48 select=click:24,24 digit=key:1/BackSpace -- /usr/games/sgt-solo
measure floor click=click:100,100 key=key:1 -- "$build/bench_floor_window"
printf '(ms from the XTest input to the last damage report; the read-back of the\n'
printf ' damaged area comes after, untimed, and counts the inputs whose pixels changed)\n'
