#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz and runs each for SECONDS seconds, seeded with the shipped files. Fails when any
# target finds a crash, a leak, a slow input (over 10 s), a memory blow-up or a sanitizer report.
#   tests/fuzz/run.sh [SECONDS [TARGET...]]     (default 20 s, every target)
#   JOBS         targets run at once (default: half the cores)
#   BUILD_JOBS   parallel compile jobs (default 4)
#   FUZZ_SEED    libFuzzer's random seed (default 1, so a run can be repeated; 0 draws one)
#   FUZZ_CORPUS  a folder kept between runs, one corpus folder per target in it (default: a
#                fresh temporary folder, removed afterwards)
#   FUZZ_WORK    where logs and crashing inputs go (default: a fresh temporary folder, kept when
#                something was found)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-20}
shift || true
build=${FUZZ_BUILD:-$root/build-fuzz}
cores=$(nproc)
jobs=${JOBS:-$((cores > 1 ? cores / 2 : 1))}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBRIX_WERROR=ON \
  -DLUMBRIX_BENCHMARKS=OFF -DLUMBRIX_FUZZ=ON >/dev/null
cmake --build "$build" -j"${BUILD_JOBS:-4}" --target fuzz_targets

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for bin in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$bin" ] && targets+=("$(basename "$bin")")
  done
fi

work=${FUZZ_WORK:-$(mktemp -d /tmp/lumbrix-fuzz.XXXXXX)}
# tmp: the files a target writes for the readers that take a file (left behind by a crash).
mkdir -p "$work/logs" "$work/findings" "$work/tmp"
temporary_corpus=
if [ -z "${FUZZ_CORPUS:-}" ]; then
  FUZZ_CORPUS=$(mktemp -d /tmp/lumbrix-fuzz-corpus.XXXXXX)
  temporary_corpus=$FUZZ_CORPUS
fi

res=$root/resources
# The shipped files a target starts from, and its hand-made seeds.
seed() {
  local target=$1 corpus=$2
  local -a files=()
  case $target in
    fuzz_level_file) files=("$res"/Data/crosswords_*/level_*.txt) ;;
    fuzz_game_texts) files=("$res"/Data/game_texts_*.txt) ;;
    fuzz_consent_texts) files=("$res"/UserConsent/Localizations/*.txt) ;;
    fuzz_build_settings) files=("$res"/config/*.xml) ;;
    fuzz_house_ads_settings) files=("$res"/config/house_ads.xml) ;;
    fuzz_template) files=("$res"/Prefabs/*.xml "$res"/Prefabs/*/*.xml "$res"/prefabs/*/*.xml) ;;
    fuzz_scene) files=("$res"/scenes/*.xml) ;;
    fuzz_animation) files=("$res"/animations/*.xml) ;;
    fuzz_sprite) mapfile -t files < <(find "$res/sprites" -name '*.svg') ;;
    fuzz_dictionary)
      # Pieces of the word lists: a whole list is too slow to mutate.
      local list
      for list in "$res"/Data/dictionary_*.txt; do
        head -n 1200 "$list" | split -l 300 - "$corpus/$(basename "$list" .txt)-"
      done
      ;;
    fuzz_spelled_lines)
      # A set of letters, a NUL, then a piece of a word list.
      local lang letters
      for lang in en:painter en:balloon ru:картина ru:колокол; do
        letters=${lang#*:}
        { printf '%s\0' "$letters"; sed -n '2000,2300p' "$res/Data/dictionary_${lang%%:*}.txt"; } >"$corpus/$letters"
      done
      ;;
  esac
  local file
  for file in "${files[@]}"; do
    [ -f "$file" ] && cp "$file" "$corpus/$(echo "${file#"$res"/}" | tr / _)"
  done
  if [ -d "$root/tests/fuzz/seeds/$target" ]; then cp "$root/tests/fuzz/seeds/$target"/* "$corpus/"; fi
}

run_one() {
  local target=$1
  local corpus=$FUZZ_CORPUS/$target
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  local rc=0 asan=detect_leaks=1
  # Leaks inside the SVG library are told apart by their full stack (lsan.supp); that library
  # has no frame pointers, so its allocations are unwound the slow way.
  if [ "$target" = fuzz_sprite ]; then asan+=:fast_unwind_on_malloc=0; fi
  ASAN_OPTIONS=${ASAN_OPTIONS:-$asan} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp} \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TMPDIR="$work/tmp" \
    "$build/tests/fuzz/$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$target-" "$corpus" >"$work/logs/$target.log" 2>&1 || rc=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/logs/$target.log" | tail -n 1)
  echo "$rc ${runs:-0}" >"$work/logs/$target.result"
}

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, $jobs at a time (logs in $work/logs)"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  read -r rc runs <"$work/logs/$target.result"
  found=$(find "$work/findings" -name "$target-*" | wc -l)
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    echo "$target: FAILED (exit $rc, $runs executions, $found inputs kept in $work/findings)"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error|fuzz check failed)" "$work/logs/$target.log" | head -n 5 || true
  else
    echo "$target: $runs executions, no crash, leak, timeout or sanitizer report"
  fi
done
[ -n "$temporary_corpus" ] && rm -rf "$temporary_corpus"
if [ "$failed" -eq 0 ] && [ -z "${FUZZ_WORK:-}" ]; then rm -rf "$work"; fi
exit "$failed"
