#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: in a normal
# build (build/), in an AddressSanitizer + UndefinedBehaviorSanitizer build
# (build-asan/), and the fuzz targets under libFuzzer in a clang build
# (build-fuzz/). "scripts/test.sh normal" (or asan, fuzz) runs one of them;
# "release" tests an optimised build (build-release/) and "package" builds
# the Debian package, checks it with lintian and installs it into a scratch
# root (scripts/build-package.sh); "closes" closes the game 200 times each way
# on a nested weston, idle and with every processor busy, and counts the
# closes that did not end it at once (tests/reliability/wayland_closes.py).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(normal asan fuzz)
for mode in "${modes[@]}"; do
  echo "== $mode build"
  case $mode in
    normal)
      scripts/build.sh build
      ctest --test-dir build --output-on-failure --parallel "$(nproc)" ;;
    release)
      scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release
      ctest --test-dir build-release --output-on-failure --parallel "$(nproc)" ;;
    asan)
      scripts/build.sh build-asan -DSUDOKU_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
      ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" ;;
    fuzz)
      scripts/build.sh build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSUDOKU_FUZZ=ON \
        -DSUDOKU_SANITIZE=ON -DBUILD_TESTING=ON -- sudoku_fuzz_targets
      ctest --test-dir build-fuzz --output-on-failure -R '^fuzz\.' ;;
    package)
      scripts/build-package.sh ;;
    closes)
      scripts/build.sh build
      tests/reliability/wayland_closes.py build/sudoku ;;
    *) echo "usage: scripts/test.sh [normal|release|asan|fuzz|package|closes]..." >&2; exit 2 ;;
  esac
done
