#!/usr/bin/env bash
# Times a whole regeneration of the puzzle library with the seed named in
# game/puzzle_tables.cpp and checks that it writes that file byte for byte.
# Run by hand: bench/library/time_generate.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
tool=${1:-build}/puzzle-library
seed=$(sed -n 's|^// Written by: puzzle-library generate --seed \([0-9]*\)$|\1|p' game/puzzle_tables.cpp)
output=$(mktemp)
trap 'rm -f "$output"' EXIT
start=$EPOCHREALTIME
"$tool" generate --seed "$seed" --output "$output"
end=$EPOCHREALTIME
awk -v seed="$seed" -v start="$start" -v end="$end" \
  'BEGIN { printf "generate --seed %s: %.2f s wall\n", seed, end - start }'
if cmp -s "$output" game/puzzle_tables.cpp; then
  echo "output identical to game/puzzle_tables.cpp"
else
  echo "output differs from game/puzzle_tables.cpp" >&2
  exit 1
fi
