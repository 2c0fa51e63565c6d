#!/usr/bin/env bash
# Installs what is missing, builds Lumbrix and starts the game. Extra arguments go to the game
# (for example: ./run.sh --window 540x960 --lang en).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DLUMBRIX_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target lumbrix
exec build-release/apps/lumbrix "$@"
