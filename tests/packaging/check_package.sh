#!/usr/bin/env bash
# Installs the Debian package into a scratch root with a dpkg database of its
# own, checks what it installed and that the game starts, then purges it and
# checks that nothing is left.
#   check_package.sh FOLDER_WITH_THE_DEB
set -euo pipefail
export PATH=$PATH:/usr/sbin:/sbin

version=1.0.0.1
id=com.example.Sudoku
deb=$1/sudoku_${version}_$(dpkg --print-architecture).deb

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$deb" ] || fail "no package $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = sudoku ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[[ $(field Maintainer) == *@example.com\> ]] || fail "maintainer $(field Maintainer)"
[[ $(field Depends) == *libqt6widgets6* ]] || fail "depends: $(field Depends)"
[ -n "$(field Description)" ] || fail "no description"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/status" "$admin/available"
# The scratch database knows none of the libraries the game depends on, so
# dpkg's complaints about them are shown only when it fails.
scratch_dpkg() {
    local said
    said=$(dpkg --root="$root" --force-not-root --force-depends --log=/dev/null "$@" 2>&1) ||
        fail "dpkg $*: $said"
}

scratch_dpkg --install "$deb"

expected=(
    usr/bin/sudoku
    "usr/share/applications/$id.desktop"
    "usr/share/metainfo/$id.metainfo.xml"
    usr/share/man/man6/sudoku.6
)
for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "not installed: /$file"
done
[ -x "$root/usr/bin/sudoku" ] || fail "/usr/bin/sudoku is not executable"
listed=$(dpkg-query --admindir="$admin" --listfiles sudoku)
for file in "${expected[@]}"; do
    grep -qx "/$file" <<<"$listed" || fail "dpkg does not list /$file"
done

# The desktop entry starts the installed program and names the installed icon.
desktop=$root/usr/share/applications/$id.desktop
grep -qx "Exec=sudoku" "$desktop" || fail "desktop entry does not run sudoku"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry does not name the icon $id"
appstreamcli validate-tree --no-net "$root/usr" >/dev/null || {
    appstreamcli validate-tree --no-net "$root/usr"
    fail "the installed tree does not validate"
}

# Without a display: one line saying so, status 1.
status=0
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 "$root/usr/bin/sudoku" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status: $errors"
[ "$(wc -l <<<"$errors")" -eq 1 ] || fail "without a display the game said more than one line: $errors"
[[ $errors == *WAYLAND_DISPLAY* ]] || fail "without a display the game said: $errors"

# On the headless platform the game keeps running until it is ended.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/sudoku" >/dev/null 2>&1 &
game=$!
sleep 2
kill -0 "$game" 2>/dev/null || { wait "$game" || true; fail "the installed game did not keep running"; }
kill "$game"
wait "$game" 2>/dev/null || true

scratch_dpkg --purge sudoku
if dpkg-query --admindir="$admin" --show sudoku >/dev/null 2>&1; then
    fail "dpkg still knows the package after the purge"
fi
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*")
[ -z "$left" ] || fail "left behind after the purge: $left"
for file in "${expected[@]}"; do
    [ ! -e "$root/$file" ] || fail "left behind: /$file"
done
echo "package installs, starts and purges cleanly"
