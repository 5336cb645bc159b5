#!/usr/bin/env bash
# The README's commands on fresh minimal Debian 12 roots, as root, each step
# in a copy of one root made by debootstrap from the mirror this machine's
# apt uses:
#   play         scripts/play.sh, until the game's window shows the board
#   play-gtest   the same where GoogleTest and Google Benchmark are installed,
#                and a test build configured there (in the play root once play
#                has run)
#   package      the Debian package built from its Build-Depends alone, with
#                its tests, then checked with lintian and installed into a
#                scratch root
#   nocheck      the same without the tests, where GoogleTest is installed:
#                the game alone (in the package root once package has run,
#                where every test package is)
#   install      the README's install line for that package, and the game
#                started from its desktop entry's Exec line
#   tests/fresh_root/run.sh [-s SOURCE] [STEP...]      (default: every step)
# SOURCE is the tree to try (default: this one). The base root is kept in
# SUDOKU_FRESH_ROOT_CACHE (default /var/cache/sudoku-fresh-root) and made
# again after a week; the last run's logs are in SUDOKU_FRESH_ROOT_LOGS
# (default: its folder logs). SUDOKU_FRESH_ROOT_DEB names a package for the
# install step to take instead of the package step's. Needs root, debootstrap, Xvfb, ImageMagick and
# lintian.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
if [ "${1:-}" = -s ]; then
    source_dir=$(cd "$2" && pwd)
    shift 2
fi
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(play play-gtest package nocheck install)
cache=${SUDOKU_FRESH_ROOT_CACHE:-/var/cache/sudoku-fresh-root}
export LC_ALL=C.UTF-8

fail() {
    echo "fresh root: $*" >&2
    exit 1
}
# What a log says went wrong: CMake's errors and the failed tests, or its end.
said() {
    local wrong='^CMake Error|tests FAILED'
    if grep -qE "$wrong" "$1"; then grep -E -A8 "$wrong" "$1" | head -n 60; else tail -n 40 "$1"; fi
    echo "(the whole log: $1)"
}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mount)"

work=$(mktemp -d "${TMPDIR:-/tmp}/fresh-root.XXXXXX")
logs=${SUDOKU_FRESH_ROOT_LOGS:-$cache/logs}
rm -rf "$logs"
mkdir -p "$logs"
root='' mounts=() groups=() xvfb='' removals=()
unmount_all() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; --i)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    mounts=()
}
cleanup() {
    local group
    for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    unmount_all
    [ ${#removals[@]} -eq 0 ] || wait "${removals[@]}" 2>/dev/null || true
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The first Debian mirror apt is configured with for bookworm, from the
# one-line and the deb822 source lists alike.
mirror() {
    # Read by awk itself: a reader cut off by its first answer, or a list
    # that does not exist, would fail the pipeline.
    local list lists=()
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        if [ -f "$list" ]; then lists+=("$list"); fi
    done
    [ ${#lists[@]} -gt 0 ] || return 0
    awk '
        FNR == 1 { uri = "" }
        /^deb[ \t]/ { for (i = 2; i < NF; ++i) if ($i !~ /^\[/ && $(i + 1) == "bookworm") { print $i; exit } }
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; ++i) if ($i == "bookworm" && uri != "") { print uri; exit } }
        /^$/ { uri = "" }' "${lists[@]}"
}

# The base root, made once a week.
base=$cache/bookworm-minbase
if [ -z "$(find "$base/.made" -mtime -7 2>/dev/null)" ]; then
    url=$(mirror)
    [ -n "$url" ] || fail "apt names no mirror for bookworm"
    echo "== making a minimal bookworm root from $url"
    rm -rf --one-file-system "$base" "$base.new"
    mkdir -p "$cache"
    debootstrap --variant=minbase bookworm "$base.new" "$url" >"$logs/debootstrap.log" 2>&1 ||
        fail "debootstrap failed: $(tail -n 20 "$logs/debootstrap.log")"
    touch "$base.new/.made"
    mv "$base.new" "$base"
fi

# A copy of the base root with the machine's name service, the kernel's
# file systems and this machine's X sockets, and the tree to try in
# /root/sudoku as a clone has it.
new_root() {
    root=$work/$1
    cp -a "$base" "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # The root is thrown away: dpkg need not wait for the disk.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    enter_root
}
# The steps that take over the root an earlier step of this run leaves.
declare -A takes_root_of=([play-gtest]=play [nocheck]=package)
# The root the step's earlier one used, if it ran, with the tree to try
# copied afresh; else a new one. What play-gtest and nocheck show needs only
# packages added to what play and package installed; unpacking those
# hundreds again would add a minute or more to each.
root_of() {
    local earlier=${takes_root_of[$step]}
    if [ -d "$work/used-$earlier" ]; then
        root=$work/$step
        mv "$work/used-$earlier" "$root"
        rm -rf --one-file-system "$root/root/sudoku"
        enter_root
        chroot "$root" userdel --remove builder 2>/dev/null || true
    else
        new_root "$step"
    fi
}
enter_root() {
    local target
    for target in proc sys dev dev/pts tmp/.X11-unix; do
        mkdir -p "$root/$target"
        mount --bind "/$target" "$root/$target"
        mounts+=("$root/$target")
    done
    mkdir "$root/root/sudoku"
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 cp -a --parents -t "$root/root/sudoku")
}
# A command in the root, as USER (root, or one made now) with that user's
# login environment, from FOLDER.
as_user() {
    local user=$1 folder=$2
    shift 2
    [ "$user" = root ] || chroot "$root" id "$user" >/dev/null 2>&1 || chroot "$root" useradd --create-home "$user"
    chroot --userspec="$user:$user" "$root" env -i HOME="$(chroot "$root" getent passwd "$user" | cut -d: -f6)" \
        TERM=dumb LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive DISPLAY="$DISPLAY" \
        bash -lc "cd $folder && $*"
}
in_root() { as_user root /root/sudoku "$@"; }
# What the root holds: its packages and their installed size.
root_figures() {
    chroot "$root" dpkg-query -W -f='${Status} ${Installed-Size}\n' |
        awk '/ installed / { n++; kb += $NF } END { printf "the root holds %d packages, %d MB\n", n, kb / 1024 }'
}

# An X server of this machine's own, its socket seen by the roots.
start_x() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" >"$logs/xvfb.log" 2>&1 &
    xvfb=$!
    local _
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number: $(cat "$logs/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
}
# Runs a command of as_user in a session of its own, until the screen shows
# the board (its dark grey on most of 392 x 392 pixels) or the seconds given
# pass; then ends the session.
run_until_board() {
    local limit=$1 log=$2 grey start=$SECONDS group
    shift 2
    setsid bash -c "$(declare -f as_user); root=$root; $(printf '%q ' as_user "$@")" >"$log" 2>&1 &
    group=$!
    groups+=("$group")
    while kill -0 "$group" 2>/dev/null; do
        grey=$(import -window root png:- 2>/dev/null |
            convert png:- -format %c histogram:info:- | awk '/#404040/ { print $1 + 0 }')
        if [ "${grey:-0}" -gt 100000 ]; then
            echo "the board is painted after $((SECONDS - start)) s"
            kill -- "-$group"
            wait "$group" 2>/dev/null || true
            return 0
        fi
        [ $((SECONDS - start)) -lt "$limit" ] || fail "no board after $limit s: $(said "$log")"
        sleep 1
    done
    fail "ended before the board showed: $(said "$log")"
}

# The package from its Build-Depends alone, built by a user as a build
# daemon builds it, with the build options and profile given.
build_package() {
    local options=$1 profile=$2
    in_root "apt-get update -q && apt-get build-dep -y -q ${profile:+-P $profile} ./" >"$logs/$step-build-dep.log" 2>&1 ||
        fail "apt-get build-dep failed: $(tail -n 30 "$logs/$step-build-dep.log")"
    root_figures
    in_root "useradd --create-home builder && cp -a /root/sudoku /home/builder/ && chown -R builder: /home/builder/sudoku"
    as_user builder /home/builder/sudoku \
        "DEB_BUILD_OPTIONS='${options:+$options }parallel=$(nproc)' dpkg-buildpackage -us -uc -b ${profile:+-P$profile}" \
        >"$logs/$step-package.log" 2>&1 || fail "the package build failed: $(said "$logs/$step-package.log")"
}

step_play() {
    new_root play
    run_until_board 1800 "$logs/$step-play.log" root /root/sudoku scripts/play.sh
    root_figures
}

# GoogleTest and Google Benchmark, as many developers' machines have them.
seed_test_libraries() {
    in_root "apt-get update -q && apt-get install -y -q --no-install-recommends libgtest-dev libbenchmark-dev" \
        >"$logs/$step-seed.log" 2>&1 || fail "could not install GoogleTest: $(tail -n 20 "$logs/$step-seed.log")"
}

step_play-gtest() {
    root_of
    seed_test_libraries
    run_until_board 1800 "$logs/$step-play.log" root /root/sudoku scripts/play.sh
    root_figures
    # A test build there leaves out the benchmark whose X libraries are
    # missing, with one line saying so.
    in_root "cmake -S . -B build-tests -G Ninja -DBUILD_TESTING=ON" >"$logs/$step-tests.log" 2>&1 ||
        fail "a test build does not configure: $(said "$logs/$step-tests.log")"
    grep '^Leaving out' "$logs/$step-tests.log" || true
    grep -q '^Leaving out click_latency' "$logs/$step-tests.log" || fail "the test build does not say what it left out"
}

step_package() {
    new_root package
    build_package '' ''
    grep -E '^[0-9]+% tests passed' "$logs/$step-package.log" || fail "the package build ran no tests"
    # The game's package, without its debug symbols' one.
    mkdir -p "$work/deb"
    cp $(ls "$root"/home/builder/*.deb | grep -v -- '-dbgsym_') "$work/deb/"
    # The package's own checks on this machine: lintian and a scratch install.
    lintian --fail-on error,warning --display-info --pedantic "$root"/home/builder/*.changes
    local deb
    deb=$(ls "$work"/deb/*.deb)
    (cd "$source_dir" && bash tests/packaging/check_package.sh "$deb" "$(dpkg-deb -f "$deb" Package)" \
        "$(dpkg-deb -f "$deb" Version)" "$(sed -n 's/^set(SUDOKU_APP_ID \(.*\))$/\1/p' CMakeLists.txt)")
}

# Where GoogleTest is installed too, as on a developer's machine.
step_nocheck() {
    root_of
    seed_test_libraries
    build_package nocheck nocheck
    local tree
    tree=$(ls -d "$root"/home/builder/sudoku/obj-*)
    [ ! -e "$tree/tests" ] && [ ! -e "$tree/bench" ] || fail "nocheck built the tests"
    ! grep -q 'tests passed' "$logs/$step-package.log" || fail "nocheck ran the tests"
    echo "nocheck built the game alone: $(grep -c '^\[[0-9]*/[0-9]*\]' "$logs/$step-package.log" || true) build steps"
}

# The README's line for installing the package from a clone, as root, with
# the package the package step built (or builds now).
step_install() {
    local deb package line entry exec
    if [ -n "${SUDOKU_FRESH_ROOT_DEB:-}" ]; then
        deb=$(realpath "$SUDOKU_FRESH_ROOT_DEB")
    else
        [ -n "$(ls "$work"/deb/*.deb 2>/dev/null)" ] || step_package
        deb=$(ls "$work"/deb/*.deb)
    fi
    package=$(dpkg-deb -f "$deb" Package)
    new_root install
    mkdir -p "$root/root/sudoku/build-deb"
    cp "$deb" "$root/root/sudoku/build-deb/"
    line=$(grep -E '^    apt install \./build-deb/' "$source_dir/README.md" | sed 's/^ *//')
    [ "$line" = "apt install ./build-deb/$(basename "$deb")" ] ||
        fail "the README's install line as root is '$line', not for $(basename "$deb")"
    in_root "apt-get update -q && $line -y -q" >"$logs/$step-install.log" 2>&1 ||
        fail "the install failed: $(tail -n 30 "$logs/$step-install.log")"
    root_figures
    entry=$(chroot "$root" dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$')
    exec=$(sed -n 's/^Exec=//p' "$root/$entry")
    echo "starting '$exec' from $entry"
    run_until_board 60 "$logs/$step-game.log" player /home/player "$exec"
}

start_x
for step in "${steps[@]}"; do
    declare -F "step_$step" >/dev/null || fail "no step $step"
    echo "== $step"
    started=$SECONDS
    "step_$step"
    echo "== $step took $((SECONDS - started)) s"
    # The used root goes while the next step runs, unless a later one
    # takes it over.
    unmount_all
    mv "$root" "$work/used-$step"
    kept=
    for later in "${steps[@]}"; do
        [ "${takes_root_of[$later]:-}" != "$step" ] || kept=1
    done
    if [ -z "$kept" ]; then
        rm -rf --one-file-system "$work/used-$step" &
        removals+=($!)
    fi
done
