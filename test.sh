#!/usr/bin/env bash
# Installs what is missing, builds Lumbrix with warnings as errors and runs every test.
#   ./test.sh             the normal build (build/)
#   ./test.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   JOBS=4 ./test.sh      at most 4 compile and test jobs at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")"
jobs="${JOBS:-$(nproc)}"
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBRIX_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DLUMBRIX_WERROR=ON -DLUMBRIX_SANITIZE=ON -DLUMBRIX_BENCHMARKS=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
tools/install-deps.sh
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
# A comma-decimal locale, so the tests show that stored numbers do not depend on the device's.
if [ ! -d "$dir/locale/de_DE.UTF-8" ]; then
  mkdir -p "$dir/locale"
  localedef -i de_DE -f UTF-8 "$dir/locale/de_DE.UTF-8" 2>/dev/null || true
fi
export LOCPATH="$PWD/$dir/locale"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
