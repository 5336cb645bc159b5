#!/usr/bin/env bash
# Makes the README screenshots in docs/screenshots/ by playing the game on a
# private X server, the same puzzle and the same moves every time:
#   scripts/screenshots.sh [build-dir]        (default: build)
#   new-puzzle.png  the New Puzzle dialog with Easy and puzzle ID 42 chosen
#   game.png        Easy 42 in progress: entries, pencil marks, the picker open
#   game-150.png    the same game on a desktop scaled to 150 %
# Needs Xvfb, xdotool and ImageMagick (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
scripts/build.sh "$build" -- sudoku
game=$build/sudoku
mkdir -p "$out"

work=$(mktemp -d)
xvfb_pid='' game_pid=''
cleanup() {
    [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "screenshots: $*" >&2
    exit 1
}

# An X server of our own on the first free display.
. scripts/private_x_server.sh
start_private_x_server "$work" -screen 0 1024x768x24 || fail "no X server of our own"

# The plain look of the toolkit, whatever desktop the caller runs; the
# game's pixels are those of its screen times the scale factor given.
mkdir -m 700 "$work/runtime"
start_game() {
    env -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION \
        QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR="$1" "$game" >"$work/game.log" 2>&1 &
    game_pid=$!
}
stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=''
}

# The board in its own pixels: its side, from cell to cell, and the picker's
# side and its top beside the last row, raised to end on the board.
board=392 pitch=43 picker=60 last_row_picker_top=327

# Board pixels to screen pixels, at the scale of ratio_num / ratio_den.
ratio_num=1 ratio_den=1
scaled() { echo $(($1 * ratio_num / ratio_den)); }

# The first shown window of the game whose title matches, waited for.
find_window() {
    local found
    found=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$game_pid" --name "$1") || return 1
    echo "${found%%$'\n'*}"
}

# Longer than a double click, so that two clicks at one spot stay two clicks.
pause() { sleep 0.5; }

# Takes a window's picture without the date chunks, so that equal pictures
# give equal files.
shoot() {
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -strip "$2"
}

# The colour of every pixel of a picture, one "x y #RRGGBB" line each.
pixels() {
    convert "$1" "${@:2}" +repage txt:- |
        awk -F'[,: ]+' 'NR > 1 { for (i = 3; i <= NF; ++i) if ($i ~ /^#/) { print $1, $2, $i; break } }'
}

# The board's top left corner in the frame's picture: the first of four
# black pixels in a row (the outline and the three-pixel box edge) down a
# column right of the menu titles, then across a row inside the first cells.
# The menu bar's height is the style's, so it is read from the pixels.
find_board() {
    eval "$(xdotool getwindowgeometry --shell "$frame" | grep -E '^(WIDTH|HEIGHT)=')"
    board_top=$(pixels "$1" -crop "1x$HEIGHT+$((WIDTH * 3 / 4))+0" | first_black_run 2)
    [ -n "$board_top" ] || return 1
    board_left=$(pixels "$1" -crop "${WIDTH}x1+0+$((board_top + 20))" | first_black_run 1)
    [ -n "$board_left" ]
}
# Where the first four black pixels in a row begin, by the field given (1 x, 2 y).
first_black_run() {
    awk -v f="$1" '$3 == "#000000" { if (++run == 4) { print $f - 3; exit } next } { run = 0 }'
}

# How many colours besides the board colour each cell shows inside its grid
# lines: 81 digits, 0 for a blank cell, 1 for a digit, one per pencil mark.
cell_colours() {
    local side
    side=$(scaled "$board")
    pixels "$1" -crop "${side}x${side}+$board_left+$board_top" |
        awk -v num="$ratio_num" -v den="$ratio_den" -v pitch="$pitch" '
        { bx = int($1 * den / num); by = int($2 * den / num)
          x = bx % pitch; y = by % pitch; col = int(bx / pitch); row = int(by / pitch) }
        col < 9 && row < 9 && x >= 4 && x <= 42 && y >= 4 && y <= 42 && $3 != "#404040" {
            cell = row * 9 + col
            if (!((cell, $3) in seen)) { seen[cell, $3] = 1; ++count[cell] }
        }
        END { for (i = 0; i < 81; ++i) printf "%d", count[i]; print "" }'
}

# Clicks at a point of the board view's client area (the board's origin).
click_board() {
    xdotool mousemove --window "$frame" $((board_left + $(scaled "$1"))) \
        $((board_top + $(scaled "$2"))) click 1
    pause
}

# The cell picked, then the digit on the picker beside it. The picker is
# 60 x 60 with a 2-pixel edge and 18-pixel digit cells, right of the cell,
# left of it in the last two columns, raised to end on the board in the
# last row.
open_picker() {
    picker_x=$(($2 <= 6 ? pitch * $2 + pitch : pitch * $2 - picker))
    picker_y=$(($1 <= 7 ? pitch * $1 : last_row_picker_top))
    click_board $((pitch * $2 + 21)) $((pitch * $1 + 21))
}
pick() {
    local row=$1 col=$2 digit
    for digit in "${@:3}"; do
        open_picker "$row" "$col"
        click_board $((picker_x + 2 + 18 * ((digit - 1) % 3) + 9)) \
            $((picker_y + 2 + 18 * ((digit - 1) / 3) + 9))
    done
}

# Plays Easy 42 at a scale and leaves its pictures in $work.
play_easy_42() {
    board_left='' board_top=''
    frame=$(find_window .) || fail "the game's window did not show: $(cat "$work/game.log")"
    for _ in $(seq 50); do
        shoot "$frame" "$work/frame.png"
        find_board "$work/frame.png" && break
        sleep 0.1
    done
    [ -n "${board_left:-}" ] || fail "no board found in the game's window"

    # New Puzzle: Easy, ID 42. The controls' places are fractions of the
    # dialog's size (159 x 126 dialog units): the Easy button at 35, 30 and the
    # Puzzle ID field at 35, 102.
    xdotool windowfocus --sync "$frame"
    xdotool key --delay 100 alt+g n
    dialog=$(find_window '^New Puzzle$') || fail "the New Puzzle dialog did not open"
    pause
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$dialog" $((WIDTH * 35 / 159)) $((HEIGHT * 30 / 126)) click 1
    xdotool mousemove --window "$dialog" $((WIDTH * 35 / 159)) $((HEIGHT * 102 / 126)) click 1
    xdotool key ctrl+a
    xdotool type --delay 50 42
    # Focus on OK (no blinking caret in the picture) and the pointer away.
    xdotool key Tab
    xdotool mousemove 1000 700
    pause
    shoot "$dialog" "$work/new-puzzle.png"
    xdotool key Return
    pause

    # Easy 42, its givens (a 1 for each cell that shows one):
    #   9 . 4 8 . . 1 2 6
    #   8 . . 9 . . . 4 .
    #   . 6 5 . . 2 . 8 .
    #   5 9 . . 1 4 3 6 .
    #   1 . 6 2 . 5 . 7 9
    #   3 . . . 9 . 4 1 5
    #   . . . . . . 7 . .
    #   . . . 3 7 1 2 . .
    #   4 7 1 . . 9 . 3 .
    givens=101100111100100010011001010110011110101101011100010111000000100000111100111001010
    shoot "$frame" "$work/frame.png"
    [ "$(cell_colours "$work/frame.png")" = "$givens" ] || fail "the board does not show Easy 42"

    # Right digits in Pen mode (row, column from 0, digit).
    pick 0 1 3
    pick 0 4 5
    pick 0 5 7
    pick 1 2 2
    pick 2 0 7
    pick 2 3 1
    pick 3 2 8
    pick 4 4 3
    pick 5 1 2
    pick 5 3 6
    pick 8 3 5
    # Candidates in Pencil mode: Game, then up past Exit to Pencil.
    xdotool windowfocus --sync "$frame"
    xdotool key --delay 150 alt+g Up Up Return
    pause
    pick 6 0 2 6
    pick 6 1 5 8
    pick 6 2 3 9
    pick 6 4 2 4 6 8
    pick 7 8 4 8
    # Givens and entries one colour each, marks one colour per digit.
    played=111111111101100010111101010111011110101111011110110111222040100000111102111101010
    xdotool mousemove 1000 700
    pause
    shoot "$frame" "$work/frame.png"
    [ "$(cell_colours "$work/frame.png")" = "$played" ] || fail "the moves did not all reach the board"

    # The last shot with the picker open beside an empty cell.
    open_picker 6 8
    xdotool mousemove 1000 700
    pause
    shoot "$frame" "$work/game.png"
}

start_game 1
play_easy_42
cp "$work/new-puzzle.png" "$out/new-puzzle.png"
cp "$work/game.png" "$out/game.png"
stop_game

ratio_num=3 ratio_den=2
start_game 1.5
play_easy_42
cp "$work/game.png" "$out/game-150.png"
stop_game
echo "Wrote $out/new-puzzle.png, $out/game.png and $out/game-150.png"
