#!/usr/bin/env bash
# Installs, through apt, every Debian package that building, running and
# testing the game needs, and any further packages named on the command line
# (a benchmark's peers). Quick when everything is already there.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  xvfb xauth xdotool imagemagick libxdamage-dev libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core fonts-wqy-zenhei
  desktop-file-utils appstream dpkg-dev file groff-base
  # The end-to-end tests: a window manager, pytest over XTest, X resources, Wayland.
  openbox python3-pytest python3-pytest-xdist python3-xlib x11-xserver-utils qt6-wayland weston
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
