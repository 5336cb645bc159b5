#!/usr/bin/env bash
# Builds the Debian package from a copy of this tree in a scratch folder (the
# package tools write next to the source), checks it with lintian, which
# fails on any error or warning, and installs it into a scratch root and
# purges it again (tests/packaging/check_package.sh).
#   scripts/build-package.sh [OUTPUT_DIR]        (default: build-deb)
# The .deb, .buildinfo and .changes land in OUTPUT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build-deb}" && cd "${1:-build-deb}" && pwd)

package=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
id=$(sed -n 's/^set(SUDOKU_APP_ID \(.*\))$/\1/p' CMakeLists.txt)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$work/$package-$version
mkdir "$source"
# What is tracked or would be, as it stands in the working tree.
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$source"

# As many jobs as there are processors, unless the caller chose.
[[ ${DEB_BUILD_OPTIONS:-} == *parallel=* ]] ||
    export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
(cd "$source" && dpkg-buildpackage -us -uc -b)
changes=$work/${package}_${version}_$(dpkg --print-architecture).changes
lintian --fail-on error,warning --display-info --pedantic "$changes"
cp "$work"/*.deb "$work"/*.buildinfo "$changes" "$out"/
bash tests/packaging/check_package.sh "$out/${package}_${version}_$(dpkg --print-architecture).deb" \
    "$package" "$version" "$id"
echo "Wrote $(cd "$out" && ls ./*"$version"*)"
