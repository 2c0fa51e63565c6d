#!/usr/bin/env bash
# Installs what is missing, builds Lumbrix with warnings as errors and runs every test.
#   ./test.sh             the normal build (build/)
#   ./test.sh --sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   JOBS=4 ./test.sh      at most 4 compile and test jobs at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")"
jobs="${JOBS:-$(nproc)}"
# The build settings are the presets of CMakePresets.json (normal: build/, sanitize: build-asan/).
preset=normal
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
  dir=build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# CI installs once for all its steps and says so.
[ "${LUMBRIX_DEPS_INSTALLED:-}" = 1 ] || tools/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build "$dir" -j "$jobs"
# A comma-decimal locale, so the tests show that stored numbers do not depend on the device's.
if [ ! -d "$dir/locale/de_DE.UTF-8" ]; then
  mkdir -p "$dir/locale"
  localedef -i de_DE -f UTF-8 "$dir/locale/de_DE.UTF-8" 2>/dev/null || true
fi
export LOCPATH="$PWD/$dir/locale"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
