#!/usr/bin/env bash
# Checks that debian/ agrees with the project: the package's name, version
# and home page.
#   check_debian_matches_project.sh SOURCE PACKAGE VERSION HOMEPAGE
set -euo pipefail
source=$1 package=$2 version=$3 homepage=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$source"
[ "$(dpkg-parsechangelog -S Source)" = "$package" ] || fail "changelog names $(dpkg-parsechangelog -S Source)"
[ "$(dpkg-parsechangelog -S Version)" = "$version" ] ||
    fail "changelog version $(dpkg-parsechangelog -S Version), not $version"
# One field of debian/control's first stanza (the source), continuation lines joined.
control() {
    awk -v name="$1" '
        /^$/ { exit }
        $0 ~ "^" name ":" { sub("^" name ":[ \t]*", ""); value = $0; on = 1; next }
        on && /^[ \t]/ { value = value " " $0; next }
        { on = 0 }
        END { print value }' debian/control
}
[ "$(control Source)" = "$package" ] || fail "debian/control Source: $(control Source)"
[ "$(control Homepage)" = "$homepage" ] || fail "debian/control Homepage: $(control Homepage)"
grep -qx "Package: $package" debian/control || fail "debian/control builds no package $package"

echo "debian/ matches the project"
