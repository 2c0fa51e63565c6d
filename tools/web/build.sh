#!/bin/bash
# Builds the game for the browser into build-web/ as a static site: index.html, lumbrix.js,
# lumbrix.wasm, lumbrix.data (the resources and fonts), the manifest, the icons and the
# service worker. The libraries are built first when their cache is missing
# (tools/web/build-deps.sh).
#   tools/web/build.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
# What is missing is installed first (the desktop's build tools, then emscripten and the rest),
# so that this script, and tools/web/serve.sh through it, work on a fresh machine.
[ "${LUMBRIX_DEPS_INSTALLED:-}" = 1 ] || tools/install-deps.sh
tools/web/install-deps.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
deps="$(tools/web/build-deps.sh | tail -1)"
cmake --preset web -DLUMBRIX_WEB_DEPS="$deps" >/dev/null
cmake --build --preset web -j"${JOBS:-8}"
ls -l build-web/index.html build-web/lumbrix.js build-web/lumbrix.wasm build-web/lumbrix.data build-web/sw.js
