#!/usr/bin/env bash
# Installs what is missing, builds Lumbrix (Release, build-release/) and starts the game.
# Extra arguments go to the game (for example: ./run.sh --window 540x960 --lang en); JOBS=N
# limits the compile jobs.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null  # build-release/, see CMakePresets.json
cmake --build --preset release -j "${JOBS:-$(nproc)}"  # every program: lumbrix, lumbrix-editor, lumbrix-levels
exec build-release/apps/lumbrix "$@"
