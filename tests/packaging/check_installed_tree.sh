#!/usr/bin/env bash
# Checks what the game installs below a root folder (a staging folder, or a
# scratch root a package was unpacked into) with the prefix /usr, and that
# the installed command starts the game.
#   check_installed_tree.sh ROOT PACKAGE APP_ID
set -euo pipefail
root=$1 package=$2 id=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command=usr/games/$package
program=usr/libexec/$package/sudoku
expected=(
    "$program"
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "not installed: /$file"
done
[ -x "$root/$program" ] || fail "/$program is not executable"
# The command is a relative link, so that it holds in any root.
[ -L "$root/$command" ] || fail "/$command is not a link"
[[ $(readlink "$root/$command") != /* ]] || fail "/$command links to an absolute path"
[ "$(readlink -f "$root/$command")" = "$(readlink -f "$root/$program")" ] ||
    fail "/$command does not lead to /$program"
# Installed plain, or compressed by the package build.
ls "$root/usr/share/man/man6/$package.6"* >/dev/null 2>&1 || fail "no manual page $package.6"

# The desktop entry runs the command, names the icon, and is matched to the
# window by its class, which is the name the command is started by.
desktop=$root/usr/share/applications/$id.desktop
grep -qx "Exec=$package" "$desktop" || fail "desktop entry does not run $package"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
grep -qx "StartupWMClass=$package" "$desktop" || fail "desktop entry has no StartupWMClass=$package"
grep -q "<binary>$package</binary>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "metainfo does not provide the command $package"
appstreamcli validate-tree --no-net "$root/usr" >/dev/null || {
    appstreamcli validate-tree --no-net "$root/usr"
    fail "the installed tree does not validate"
}

# Without a display: one line saying so, status 1.
status=0
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    timeout 30 "$root/$command" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status: $errors"
[ "$(wc -l <<<"$errors")" -eq 1 ] || fail "without a display the game said more than one line: $errors"
[[ $errors == *WAYLAND_DISPLAY* ]] || fail "without a display the game said: $errors"

# On the headless platform the game keeps running until it is ended: it
# comes to wait for events in its loop, and is still there after.
QT_QPA_PLATFORM=offscreen "$root/$command" >/dev/null 2>&1 &
game=$!
waiting=0
for _ in $(seq 300); do
    kill -0 "$game" 2>/dev/null || break
    if [[ $(cat "/proc/$game/wchan" 2>/dev/null) == *poll* ]]; then
        waiting=$((waiting + 1))
        [ "$waiting" -lt 2 ] || break
    else
        waiting=0
    fi
    sleep 0.1
done
kill -0 "$game" 2>/dev/null || { wait "$game" || true; fail "the installed game did not keep running"; }
[ "$waiting" -ge 2 ] || fail "the installed game never came to wait for events"
kill "$game"
wait "$game" 2>/dev/null || true
echo "installed tree is complete and the game starts"
