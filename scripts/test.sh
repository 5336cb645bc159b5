#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a
# normal build (build/) and in an AddressSanitizer + UndefinedBehaviorSanitizer
# build (build-asan/). "scripts/test.sh normal" or "scripts/test.sh asan" runs one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
modes=("${@:-normal asan}")
for mode in ${modes[*]}; do
  case $mode in
    normal) dir=build; options=() ;;
    asan) dir=build-asan; options=(-DSUDOKU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    *) echo "usage: scripts/test.sh [normal|asan]..." >&2; exit 2 ;;
  esac
  echo "== $mode build ($dir)"
  scripts/build.sh "$dir" "${options[@]}"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
done
