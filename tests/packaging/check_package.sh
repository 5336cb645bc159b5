#!/usr/bin/env bash
# Installs a Debian package of the game into a scratch root with a dpkg
# database of its own, checks its fields and what it installed, then purges
# it and checks that nothing is left.
#   check_package.sh DEB PACKAGE VERSION APP_ID
set -euo pipefail
export PATH=$PATH:/usr/sbin:/sbin
deb=$1 package=$2 version=$3 id=$4
here=$(dirname "$0")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$deb" ] || fail "no package $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version), not $version"
[ "$(field Section)" = games ] || fail "section $(field Section)"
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
    said=$(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
        --log=/dev/null "$@" 2>&1) || fail "dpkg $*: $said"
}

scratch_dpkg --install "$deb"
bash "$here/check_installed_tree.sh" "$root" "$package" "$id"
listed=$(dpkg-query --admindir="$admin" --listfiles "$package")
for file in "/usr/games/$package" "/usr/libexec/$package/sudoku" \
    "/usr/share/applications/$id.desktop" "/usr/share/doc/$package/copyright"; do
    grep -qx "$file" <<<"$listed" || fail "dpkg does not list $file"
done

scratch_dpkg --purge "$package"
if dpkg-query --admindir="$admin" --show "$package" >/dev/null 2>&1; then
    fail "dpkg still knows the package after the purge"
fi
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*")
[ -z "$left" ] || fail "left behind after the purge: $left"
echo "package installs, starts and purges cleanly"
