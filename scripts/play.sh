#!/usr/bin/env bash
# Installs what building and playing need, builds the game alone (the tests
# off, whatever test packages the machine has) and starts it. A new
# compiler's new warning does not stop a player's build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
scripts/build.sh build -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -DBUILD_TESTING=OFF -- sudoku
exec build/sudoku
