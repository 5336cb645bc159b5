#!/usr/bin/env bash
# Plays the game at random for a million actions, checking its invariants
# after every one, and prints the actions per second and the checks made.
# Run by hand: bench/random_play/run.sh [BUILD_DIR] [SEED]   (default: build, 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
player=${1:-build}/random_play
seed=${2:-1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The headless platform's notes on what it cannot do are left out.
"$player" 1000000 "$seed" 2> >(grep -v -e '^This plugin does not support' \
  -e '^QStandardPaths: XDG_RUNTIME_DIR' -e 'OpenType support missing' >&2)
