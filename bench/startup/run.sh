#!/usr/bin/env bash
# Start-up of the game against its peers, measured in one run on one X
# server that lives through all of it (Xvfb -noreset, as a desktop server
# does) with one session bus, as a desktop has:
#   bench/startup/run.sh [BUILD_DIR] [ROUNDS] [contended|MANAGER|boxes [MANAGER]]
#   (default: build, 9)
# For each peer the runs alternate, ours then the peer's, ROUNDS times after
# one warm-up of each. Printed per pair: min/median/max of exec to the first
# window mapped, exec to the board painted, and peak RSS (GNU time), and the
# median of the ratios of ours to the peer's, round by round, so that a
# machine getting slower or faster during the run does not count. Peers: Solo
# from the sgt puzzles, GNOME Sudoku, an empty Qt 6 window with menu and
# status bar (the floor), and a Qt 6 window that draws the game's first
# picture, its board with the givens in the game's fonts and its status
# texts, the quickest way (the floor of that picture).
#
# With "contended" everything runs on two processors only (CONTENDED_CPUS,
# default the last two), and ours is measured against the bare Qt window
# twice: with those processors idle, then with one ordinary busy loop on
# each, as on a machine that is doing something else. The script starts and
# stops the loops itself. With a window manager, one of those the end-to-end
# tests start (openbox, i3, i3-floating, fluxbox, kwin, xfwm4), ours is
# measured against the bare Qt window and the bare Qt board under that manager, with the median
# difference of the board painted against the bare window painted. Each
# run also counts the changes of the window's size after its map (a window
# shown already fitted has none), and the drawings the X server reports over
# the board's place from the map until the program is closed, also for the
# bare Qt window at the same place: the server's own drawing at the map and
# Qt's flushes of its first painting are the floor that the bare window
# shows.
#
# With "boxes" the first openings of the game's boxes are timed against the
# same boxes made of plain Qt widgets (bench_bare_boxes), each program
# started afresh for each round: New Puzzle through the menu, the
# input-error box through OK on an empty Puzzle ID field, that box a second
# time, and About, each from its key to the last drawing of the box, with
# the growth of the program's memory over it; "boxes MANAGER" does the same
# under that window manager. GAME=PROGRAM measures that
# build of the game as ours.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rounds=${2:-9}
mode=${3:-peers}
manager=${4:-}
managers=" openbox i3 i3-floating fluxbox kwin xfwm4 "
if [ "$mode" != peers ] && [ "$mode" != contended ] && [ "$mode" != boxes ]; then
  manager=$mode
fi
case $mode/$manager in
  peers/ | contended/ | boxes/) ;;
  *)
    if [[ $managers != *" $manager "* ]]; then
      echo "usage: $0 [BUILD_DIR] [ROUNDS] [contended|MANAGER|boxes [MANAGER]]," \
        "MANAGER one of:$managers" >&2
      exit 2
    fi
    ;;
esac

scripts/install-deps.sh sgt-puzzles gnome-sudoku time dbus-daemon openbox x11-utils
scripts/build.sh "$build" -- sudoku window_timer bench_bare_window bench_bare_board box_timer \
  bench_bare_boxes >/dev/null

if [ "$mode" = contended ]; then
  cpus=${CONTENDED_CPUS:-$(($(nproc) - 2)),$(($(nproc) - 1))}
  # The servers, the timer and the programs all inherit the two processors.
  taskset -pc "$cpus" $$ >/dev/null
fi

work=$(mktemp -d)
pids=()
loops=()
stop_busy_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${loops[@]}"; do wait "$pid" 2>/dev/null || true; done
  loops=()
}
# One ordinary busy process on each of the processors.
start_busy_loops() {
  local cpu
  for cpu in ${cpus//,/ }; do
    taskset -c "$cpu" /bin/sh -c 'while :; do :; done' &
    loops+=($!)
  done
}
manager_pid=
cleanup() {
  stop_busy_loops
  # The manager with what it started (kwin a session bus of its own).
  [ -n "$manager_pid" ] && kill -- -"$manager_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own, so that no saved game or setting of the user's plays in.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME/.local/share" "$HOME/.config" "$HOME/.cache"
mkdir -m 700 "$XDG_RUNTIME_DIR"

. scripts/private_x_server.sh
start_private_x_server "$work" -noreset -br -screen 0 1280x1024x24
pids+=("$xvfb_pid")
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")

# Our board shows when a patch of its colour is inside the first cell, just
# below the menu bar; a peer's when its window shows more than one colour.
declare -A command=(
  [ours]="${GAME:-$build/sudoku}"
  [sgt-solo]=/usr/games/sgt-solo
  [gnome-sudoku]=/usr/games/gnome-sudoku
  [bare-qt]="$build/bench_bare_window"
  [bare-board]="$build/bench_bare_board"
  [bare-qt-boxes]="$build/bench_bare_boxes"
)
declare -A probe=([ours]="--board 7,26" [bare-qt]="--drawings 7,26" [bare-board]="--board 7,26")

# Appends "NAME MAP_MS PAINTED_MS RSS_KB RESIZES BOARD_PAINTINGS" to FILE, or fails with the log.
measure() {
  local name=$1 file=$2 times
  # A saved game would skip GNOME Sudoku's start screen: every start is a first one.
  rm -rf "$HOME/.local/share/gnome-sudoku"
  # shellcheck disable=SC2086
  if ! times=$("$build/window_timer" ${probe[$name]:-} -- \
      /usr/bin/time -f %M -o "$work/rss" ${command[$name]} 2>>"$work/$name.log"); then
    echo "$name did not start; its output:" >&2
    tail -20 "$work/$name.log" >&2
    exit 1
  fi
  read -r map painted resizes paintings <<<"$times"
  echo "$name $map $painted $(tail -1 "$work/rss") $resizes $paintings" >>"$file"
}

# min, median and max of the numbers on standard input.
spread() {
  sort -g | awk '{ v[NR] = $1 } END {
    print v[1], NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[NR] }'
}
# min/median/max of column COLUMN for NAME in FILE, in milliseconds or MiB.
summary() {
  local file=$1 name=$2 column=$3 scale=$4
  awk -v n="$name" -v c="$column" -v s="$scale" '$1 == n { print $c / s }' "$file" | spread |
    awk '{ printf "%7.1f %7.1f %7.1f\n", $1, $2, $3 }'
}
# Median, with the min and max, over the rounds of FILE of our column OURS
# over the peer's column THEIRS: each round's ours and the peer's ran one
# after the other.
pair_ratio() {
  local file=$1 ours=$2 theirs=$3
  awk -v a="$ours" -v b="$theirs" '$1 == "ours" { x = $a; next } { print x / $b }' "$file" |
    spread | awk '{ printf "%.2f (%.2f..%.2f)", $2, $1, $3 }'
}

for name in "${!command[@]}"; do : >"$work/$name.log"; done

# Measures ours and PEER in alternation into FILE and prints the spread of
# each figure with the ratio.
run_pairs() {
  local peer=$1 file=$2 label column scale ratio
  measure ours "$work/warmup"
  measure "$peer" "$work/warmup"
  for _ in $(seq "$rounds"); do
    measure ours "$file"
    measure "$peer" "$file"
  done
  printf '  %-20s %23s   %23s   %s\n' "" "ours min/median/max" "$peer min/median/max" \
    "ratio (min..max)"
  for figure in "window mapped (ms):2:1" "board painted (ms):3:1" "peak RSS (MiB):4:1024" \
    "resizes after map:5:1" "drawings over board:6:1"; do
    IFS=: read -r label column scale <<<"$figure"
    # Counts, not times: their ratio says nothing.
    ratio=-
    [ "$column" -lt 5 ] && ratio=$(pair_ratio "$file" "$column" "$column")
    printf '  %-20s %23s   %23s   %s\n' "$label" "$(summary "$file" ours "$column" "$scale")" \
      "$(summary "$file" "$peer" "$column" "$scale")" "$ratio"
  done
}

# The window manager, started with its configuration as the end-to-end
# tests start it, in a session of its own.
start_manager() {
  mkdir -p "$work/manager"
  setsid /usr/bin/python3 tests/e2e/window_managers.py --run "$manager" "$work/manager" \
    >"$work/manager.log" 2>&1 &
  manager_pid=$!
  # Managing once it names itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}

if [ "$mode" = "$manager" ]; then
  start_manager
  printf 'Start-up on Xvfb -noreset under %s, %d rounds per pair after a warm-up\n' "$manager" \
    "$rounds"
  printf 'ratio: the median over the rounds of ours divided by the peer'"'"'s\n'
  printf '\nours against bare-qt\n'
  run_pairs bare-qt "$work/manager.data"
  printf '\nours against bare-board\n'
  run_pairs bare-board "$work/manager-board.data"
  printf '\nTargets\n'
  printf '  board painted / bare Qt window painted:   %s  (at most 1.00)\n' \
    "$(pair_ratio "$work/manager.data" 3 3)"
  printf '  board painted - bare Qt window painted:   %s ms  (median; within 50)\n' \
    "$(awk '$1 == "ours" { x = $3; next } { print x - $3 }' "$work/manager.data" | spread |
      awk '{ printf "%.1f", $2 }')"
  printf '  board painted / bare Qt board painted:    %s\n' \
    "$(pair_ratio "$work/manager-board.data" 3 3)"
  exit 0
fi

# The keys that open and close the boxes, the same for both programs: the
# input-error box opens on OK (Enter) with the Puzzle ID field emptied, and
# again on the next Enter, once the field has the keyboard back.
box_steps=(new=alt+g,n error=Tab,Tab,BackSpace,Return -=Return error-again=Return -=Return
  -=Escape about=alt+h,a -=Return)

# Appends "NAME BOX MS RSS_GROWTH_KB" to FILE for each box, or fails with the log.
measure_boxes() {
  local name=$1 file=$2 times
  # shellcheck disable=SC2086
  if ! times=$("$build/box_timer" "${box_steps[@]}" -- ${command[$name]} 2>>"$work/$name.log"); then
    echo "$name did not open its boxes; its output:" >&2
    tail -20 "$work/$name.log" >&2
    exit 1
  fi
  sed "s/^/$name /" <<<"$times" >>"$file"
}

# The min/median/max of what AWK_VALUE gives for NAME's box BOX in FILE.
box_summary() {
  local file=$1 name=$2 box=$3 value=$4
  awk -v n="$name" -v b="$box" '$1 == n && $2 == b { print '"$value"' }' "$file" | spread |
    awk '{ printf "%7.2f %7.2f %7.2f\n", $1, $2, $3 }'
}

if [ "$mode" = boxes ]; then
  file=$work/boxes.data
  where=Xvfb
  if [ -n "$manager" ]; then
    start_manager
    where="Xvfb under $manager"
  fi
  measure_boxes ours "$work/warmup"
  measure_boxes bare-qt-boxes "$work/warmup"
  for _ in $(seq "$rounds"); do
    measure_boxes ours "$file"
    measure_boxes bare-qt-boxes "$file"
  done
  printf 'First openings of the boxes on %s -noreset, %d rounds per pair after a warm-up\n' \
    "$where" "$rounds"
  printf 'ms: from the key to the last drawing of the box; ratio: the median over the rounds\n'
  printf 'of ours divided by the bare Qt box'"'"'s, with the min and max\n\n'
  printf '  %-28s %23s   %23s   %s\n' "" "ours min/median/max" "bare Qt min/median/max" \
    "ratio (min..max)"
  for box in new error error-again about; do
    for figure in "ms:\$3" "RSS growth (MiB):\$4 / 1024"; do
      IFS=: read -r unit value <<<"$figure"
      ratio=$(awk -v b="$box" '$2 != b { next } $1 == "ours" { x = '"$value"'; next }
        { print x / ('"$value"') }' "$file" |
        spread | awk '{ printf "%.2f (%.2f..%.2f)", $2, $1, $3 }')
      [ "$unit" = ms ] || ratio=-
      printf '  %-28s %23s   %23s   %s\n' "$box $unit" \
        "$(box_summary "$file" ours "$box" "$value")" \
        "$(box_summary "$file" bare-qt-boxes "$box" "$value")" "$ratio"
    done
  done
  # Each round's first opening of the input-error box less its second.
  printf '  %-28s %23s   %23s\n' "error first - again (ms)" \
    "$(awk '$2 == "error" { x[$1] = $3 } $2 == "error-again" && $1 == "ours" { print x[$1] - $3 }' \
      "$file" | spread | awk '{ printf "%7.2f %7.2f %7.2f", $1, $2, $3 }')" \
    "$(awk '$2 == "error" { x[$1] = $3 } $2 == "error-again" && $1 != "ours" { print x[$1] - $3 }' \
      "$file" | spread | awk '{ printf "%7.2f %7.2f %7.2f", $1, $2, $3 }')"
  exit 0
fi

if [ "$mode" = contended ]; then
  printf 'Start-up on Xvfb -noreset on processors %s only, %d rounds per pair after a warm-up\n' \
    "$cpus" "$rounds"
  printf 'ratio: the median over the rounds of ours divided by the peer'"'"'s\n'
  printf '\nours against bare-qt, the processors idle\n'
  run_pairs bare-qt "$work/idle.data"
  printf '\nours against bare-board, the processors idle\n'
  run_pairs bare-board "$work/idle-board.data"
  start_busy_loops
  printf '\nours against bare-qt, one busy loop on each processor\n'
  run_pairs bare-qt "$work/busy.data"
  stop_busy_loops
  printf '\nTargets\n'
  printf '  idle: board painted / bare Qt window mapped:   %s  (within 1.20)\n' \
    "$(pair_ratio "$work/idle.data" 3 2)"
  printf '  busy: board painted / bare Qt window mapped:   %s  (at most 1.50)\n' \
    "$(pair_ratio "$work/busy.data" 3 2)"
  printf '  idle: board painted / bare Qt board painted:   %s\n' \
    "$(pair_ratio "$work/idle-board.data" 3 3)"
  exit 0
fi

printf 'Start-up on Xvfb -noreset, %d rounds per pair after a warm-up\n' "$rounds"
printf 'ratio: the median over the rounds of ours divided by the peer'"'"'s\n'
for peer in sgt-solo gnome-sudoku bare-qt bare-board; do
  printf '\nours against %s\n' "$peer"
  run_pairs "$peer" "$work/$peer.data"
done

printf '\nTargets\n'
printf '  board painted / sgt-solo board drawn:     %s  (below 0.80)\n' \
  "$(pair_ratio "$work/sgt-solo.data" 3 3)"
printf '  board painted / bare Qt window mapped:    %s  (within 1.20)\n' \
  "$(pair_ratio "$work/bare-qt.data" 3 2)"
printf '  peak RSS / gnome-sudoku peak RSS:         %s  (at most 1.00)\n' \
  "$(pair_ratio "$work/gnome-sudoku.data" 4 4)"
printf '  peak RSS / bare Qt window peak RSS:       %s  (within 1.15)\n' \
  "$(pair_ratio "$work/bare-qt.data" 4 4)"
printf '  board painted / bare Qt board painted:    %s\n' \
  "$(pair_ratio "$work/bare-board.data" 3 3)"
