#!/usr/bin/env bash
# Click latency of the game against Solo from the sgt puzzles, a bare Qt 6
# widget that repaints one cell (the floor of any Qt program), a bare Qt 6
# window that does what the game's click and pick must (a status pane
# redrawn at once, a picker shown, then hidden and a cell repainted: the Qt
# floor of that work) and a plain xcb window (the floor of the method: what X input, a drawing answer and
# the DAMAGE report cost by themselves), on one X server:
#   bench/click_latency/run.sh [BUILD_DIR] [ROUNDS] [GAME] [busy]
# (default: build, 60, BUILD_DIR/sudoku). The programs take turns in blocks
# of BLOCK inputs (default 10): each block starts every program in turn and
# times BLOCK rounds of its steps, so a change in the machine's load falls
# on all of them alike, then watches POLL more (default 2) by reading the
# screen while they are answered. Printed per program and step: the median
# and 90th percentile of input to the damage report after which the pixels
# the input changed were final, in milliseconds, the same for the first
# input after each start (the median over the blocks), the damaged area per
# input in pixels and the number of pixels it changed; then the ratios of
# ours to the bare Qt widget and to Solo, block by block, as the median with the lowest and highest block;
# then, for the watched inputs, how many had the final picture on the
# screen in every read made after that report, and the median time from
# the report to the reads first showing it. Ours in two steps: the click that shows the picker beside
# an empty cell and the pick that draws (or, every other round, clears) a
# digit there; Solo's: the click that selects an empty cell and the key of
# a digit (every other round BackSpace); the bare Qt widget's: a click that
# repaints a cell; the bare Qt window's: the click that shows its picker and
# the pick in it. With "busy" everything runs on two processors
# (BUSY_CPUS, default the last two) with one ordinary busy loop on each.
# BEFORE=PROGRAM adds another build of the game to the turns, as "before",
# with the ratios of ours to it.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-60}
game=${3:-$build/sudoku}
mode=${4:-idle}
block=${BLOCK:-10}
poll=${POLL:-2}
case $mode in
  idle | busy) ;;
  *) echo "usage: $0 [BUILD_DIR] [ROUNDS] [GAME] [busy]" >&2; exit 2 ;;
esac

scripts/install-deps.sh sgt-puzzles
scripts/build.sh "$build" -- sudoku click_latency bench_floor_window bench_bare_qt_cell \
  bench_bare_qt_picker >/dev/null

work=$(mktemp -d)
xvfb=
loops=()
cleanup() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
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

if [ "$mode" = busy ]; then
  cpus=${BUSY_CPUS:-$(($(nproc) - 2)),$(($(nproc) - 1))}
  # The server, the timer and the programs all inherit the two processors.
  taskset -pc "$cpus" $$ >/dev/null
  taskset -pc "$cpus" "$xvfb" >/dev/null
  for cpu in ${cpus//,/ }; do
    taskset -c "$cpu" /bin/sh -c 'while :; do :; done' &
    loops+=($!)
  done
fi

# NAME ARGS... -- COMMAND: one block of the program's inputs, appended to
# NAME.BLOCK's samples.
measure() {
  local name=$1 at=$2
  shift 2
  "$build/click_latency" --rounds "$block" --poll-rounds "$poll" --samples "$work/$name.$at" "$@" \
    >/dev/null 2>>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
}

for at in $(seq $(((rounds + block - 1) / block))); do
  # The board's first cell starts inside the view's edge, below the menu
  # bar; the picker stands right of the cell, its digit 1 in its top left
  # corner.
  measure ours "$at" --find-empty 2,21,43 open=click:21,21 pick=click:54,11 -- "$game"
  [ -n "${BEFORE:-}" ] &&
    measure before "$at" --find-empty 2,21,43 open=click:21,21 pick=click:54,11 -- "$BEFORE"
  measure solo "$at" --find-empty 25,49,48 select=click:24,24 digit=key:1/BackSpace \
    -- /usr/games/sgt-solo
  measure bare-qt "$at" cell=click:100,100 -- "$build/bench_bare_qt_cell"
  measure bare-picker "$at" open=click:21,21 pick=click:54,11 -- "$build/bench_bare_qt_picker"
  measure floor "$at" click=click:100,100 key=key:1 -- "$build/bench_floor_window"
done

printf 'Click latency on Xvfb (%s), %d inputs per step in blocks of %d, programs in turn\n' \
  "$mode" "$rounds" "$block"
python3 bench/click_latency/paired.py "$work" \
  ours:open/bare-qt:cell ours:pick/bare-qt:cell ours:open/bare-picker:open \
  ours:pick/bare-picker:pick ours:open/solo:select ours:pick/solo:digit \
  bare-qt:cell/solo:select ${BEFORE:+ours:open/before:open ours:pick/before:pick}
printf '(ms from the XTest input to the damage report that settled the changed pixels;'
printf ' area: damaged pixels per input; changed: pixels the input changed)\n'
