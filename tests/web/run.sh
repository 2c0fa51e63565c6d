#!/usr/bin/env bash
# The browser test (game.test.js) as CTest runs it: skipped, with the reason, when the web
# toolchain, Chromium, node's playwright-core or the web build is missing; otherwise the web
# build is brought up to date and played in headless Chromium.
#   tests/web/run.sh <source folder> <screenshot folder> [desktop lumbrix]
set -u
src=$1
shots=$2
skip() {
  echo "SKIPPED: $*"
  exit 77
}
command -v emcc >/dev/null || skip "emscripten is not installed (apt-get install emscripten)"
command -v chromium >/dev/null || skip "chromium is not installed (apt-get install chromium)"
command -v node >/dev/null || skip "node is not installed"
[ -d "$src/tests/web/node_modules/playwright-core" ] ||
  skip "playwright-core is not installed (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci)"
[ -f "$src/build-web/CMakeCache.txt" ] || skip "the web build is not made (tools/web/build.sh)"
export NODE_PATH=/usr/share/nodejs
cmake --build "$src/build-web" --target lumbrix -j "${JOBS:-4}" >"$shots.build.log" 2>&1 ||
  { tail -30 "$shots.build.log"; exit 1; }
exec node "$src/tests/web/game.test.js" "$src/build-web" "$shots" "${3:-}"
