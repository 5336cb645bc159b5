#!/usr/bin/env bash
# Installs, through apt, the Debian packages the project needs that are
# missing, and any further packages named on the command line (a
# benchmark's peers). Quick when everything is already there.
#   scripts/install-deps.sh [--play] [PACKAGE...]
# The packages are those of debian/control: its Build-Depends, and the
# game's own Depends for playing it. With --play only what building and
# playing the game needs; without it also what the tests need (marked
# <!nocheck> there), the package build, and the few tools below.
set -euo pipefail
cd "$(dirname "$0")/.."

# The packages one field of debian/control names: the first of any
# alternatives, without versions, architectures or substitutions; with
# "build" those marked <!nocheck> and the package tools left out.
control_packages() {
    awk -v field="$1" -v only_build="${2:-}" '
        /^#/ { next }
        /^[^ \t]/ { on = index($0, field ":") == 1; if (on) sub(/^[^:]*:/, "") }
        on { value = value " " $0 }
        END {
            n = split(value, entries, ",")
            for (i = 1; i <= n; ++i) {
                entry = entries[i]
                if (only_build && (entry ~ /<!nocheck>/ || entry ~ /debhelper-compat/)) continue
                sub(/\|.*/, "", entry)
                gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>|[ \t]/, "", entry)
                # The compatibility level is a version of debhelper.
                sub(/^debhelper-compat$/, "debhelper", entry)
                if (entry != "" && entry !~ /^\$/) print entry
            }
        }' debian/control
}

# Neither the package's build nor its tests: the fuzz targets' compiler and
# runtime, the package's check (scripts/test.sh), and the maker of the fresh
# roots that CI tries the README's commands in (tests/fresh_root).
tools=(
  clang libclang-rt-14-dev
  lintian
  debootstrap
)

packages=(build-essential)
if [ "${1:-}" = --play ]; then
  shift
  mapfile -t -O 1 packages < <(control_packages Build-Depends build; control_packages Depends)
else
  mapfile -t -O 1 packages < <(control_packages Build-Depends; control_packages Depends)
  packages+=("${tools[@]}")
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
