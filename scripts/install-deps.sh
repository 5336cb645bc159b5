#!/usr/bin/env bash
# Installs, through apt, the Debian packages the project needs that are
# missing, and any further packages named on the command line (a
# benchmark's peers). Quick when everything is already there.
#   scripts/install-deps.sh [--play] [PACKAGE...]
# With --play only what building and playing the game needs; without it
# also what the tests, benchmarks and the package build need.
set -euo pipefail

# Building and playing: the compiler and build tools, Qt with its X11
# platform plugin, and the fonts the game draws in (Arial's metrics, and the
# Chinese of the toolkit's own messages).
play_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  qt6-qpa-plugins
  fonts-liberation2 fonts-wqy-zenhei
  # The X11 protocol's headers: a window destroyed under the program, and the
  # window manager's decorations asked for before a frame is shown.
  libxcb1-dev
)

# Testing on top, one group a line.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  xvfb xauth xdotool x11-utils imagemagick libxdamage-dev
  fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file groff-base
  debhelper lintian
  # The click benchmark: input through XTest.
  libxtst-dev
  # The end-to-end tests: a window manager, pytest over XTest, X resources, Wayland.
  openbox python3-pytest python3-pytest-xdist python3-xlib x11-xserver-utils qt6-wayland weston
  # The screen reader's view: a session bus, the accessibility bus and a reader's library.
  dbus-bin at-spi2-core python3-pyatspi
  # The window managers players use, each started by the end-to-end tests;
  # kwin needs its decoration to start on Xvfb, kwin and xfwm4 a bus of their own.
  i3-wm fluxbox kwin-x11 kwin-style-breeze xfwm4 dbus-daemon
  # The robustness tests and the long-run check: pasting through the clipboard.
  xclip
)

packages=("${play_packages[@]}")
if [ "${1:-}" = --play ]; then
  shift
else
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  # Without sudo rights (Debian's default once a root password is set) the
  # user is told the one command to run as root.
  if ! command -v sudo >/dev/null || ! sudo -v 2>/dev/null; then
    echo "$(basename "$0"): missing packages; install them as root, then run this again:" >&2
    echo "  su -c 'apt-get update && ${install[*]}'" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
