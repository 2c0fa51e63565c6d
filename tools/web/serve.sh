#!/bin/bash
# Builds the web site when it is missing, then serves build-web/ on http://127.0.0.1:PORT/
# (default 8080) until stopped. Open it in a browser; ?lang=ru|en and ?country=CC in the
# address choose the language and the country as the desktop flags do.
#   tools/web/serve.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/lumbrix.wasm ] && [ -f build-web/sw.js ] || tools/web/build.sh
exec python3 tools/web/serve.py build-web "${1:-8080}"
