#!/usr/bin/env bash
# Soak run of the game (not part of CI): the autoplay bot plays every shipped level from a
# fresh profile, headless, in each language,
#   - in a Release build under /usr/bin/time -v: levels won, frames, wall time, frames per
#     second, peak RSS, and the resident set sampled from /proc five times a second;
#   - in the same build for the first SOAK_SHORT_LEVELS levels only: memory must not grow with
#     the length of the run (peak RSS of the full run within SOAK_RSS_SLACK_MB or 10 % of the
#     short run's);
#   - in an AddressSanitizer + UndefinedBehaviorSanitizer build: the run must be clean.
# Exits non-zero when a run fails or a check does not hold.
#
#   tools/soak/soak.sh                      # both languages, every level
#   SOAK_LANGS=en SOAK_SKIP_SANITIZE=1 tools/soak/soak.sh
# Settings: SOAK_BUILD_PREFIX (build folders <prefix>-rel and <prefix>-asan, default
# build-soak in the repository), SOAK_JOBS (8), SOAK_LANGS ("ru en"), SOAK_SHORT_LEVELS (50),
# SOAK_RSS_SLACK_MB (8), SOAK_SKIP_SANITIZE (unset), SOAK_KEEP (keep the logs' folder).
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
prefix=${SOAK_BUILD_PREFIX:-$repo/build-soak}
jobs=${SOAK_JOBS:-8}
langs=${SOAK_LANGS:-"ru en"}
short_levels=${SOAK_SHORT_LEVELS:-50}
slack_mb=${SOAK_RSS_SLACK_MB:-8}
work=$(mktemp -d)
if [ -n "${SOAK_KEEP:-}" ]; then echo "logs in $work"; else trap 'rm -rf "$work"' EXIT; fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

build() {  # folder, cmake options...
  local dir=$1
  shift
  echo "== building $dir"
  cmake -S "$repo" -B "$dir" -DLUMBRIX_BENCHMARKS=OFF "$@" >"$work/cmake-$(basename "$dir").txt" 2>&1 &&
    cmake --build "$dir" -j"$jobs" --target lumbrix >>"$work/cmake-$(basename "$dir").txt" 2>&1 ||
    { tail -20 "$work/cmake-$(basename "$dir").txt"; echo "FAIL: the build in $dir failed"; exit 1; }
}

# Seconds from /usr/bin/time's "h:mm:ss" or "m:ss.ss".
wall_seconds() { awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; printf "%.2f", s }' <<<"$1"; }

# Runs the bot: name, program, language, levels to win (0: every level). Leaves
# $work/<name>.{log,time,rss} and sets: rc, levels_won, frames, wall, fps, peak_kb.
play() {
  local name=$1 program=$2 lang=$3 quota=$4
  local log="$work/$name.log" timing="$work/$name.time" samples="$work/$name.rss"
  : >"$samples"
  /usr/bin/time -v -o "$timing" "$program" --headless --autoplay --autoplay-levels "$quota" --level 1 \
    --lang "$lang" --data-dir "$work/data-$name" >"$log" 2>&1 &
  local timer=$!
  # The game is the only child of time: sample its resident set five times a second.
  while kill -0 "$timer" 2>/dev/null; do
    local game_pid
    game_pid=$(pgrep -P "$timer" | head -1)
    [ -n "$game_pid" ] && awk '/^VmRSS/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null >>"$samples"
    sleep 0.2
  done
  wait "$timer"
  rc=$?
  levels_won=$(sed -n 's/.*autoplay: won \([0-9]*\) levels.*/\1/p' "$log" | tail -1)
  frames=$(sed -n 's/.*lumbrix: \([0-9]*\) headless frames run.*/\1/p' "$log" | tail -1)
  wall=$(wall_seconds "$(sed -n 's/.*Elapsed (wall clock) time.*): //p' "$timing")")
  peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$timing")
  fps=$(awk -v f="${frames:-0}" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? f / w : 0) }')
  printf '%-10s %-4s rc %-3s levels %-4s frames %-8s wall %8s s  %7s fps  peak RSS %6.1f MB\n' \
    "$name" "$lang" "$rc" "${levels_won:-?}" "${frames:-?}" "$wall" "$fps" "$(awk -v k="${peak_kb:-0}" 'BEGIN { print k / 1024 }')"
}

# The resident set over the run: at a quarter of the run (after the first levels have loaded
# what every level uses), the highest, and the last sample.
rss_trend() {
  awk '{ rss[NR] = $1; if ($1 > max) max = $1 }
       END { if (NR == 0) { print "  no RSS samples"; exit }
             q = int(NR / 4) + 1
             printf "  VmRSS in %d samples (0.2 s apart): %.1f MB at a quarter of the run, %.1f MB highest, %.1f MB last\n",
                    NR, rss[q] / 1024, max / 1024, rss[NR] / 1024 }' "$1"
}

shipped=$(find "$repo/resources/Data/crosswords_ru" -name 'level_*' | wc -l)
echo "== $shipped shipped levels per language"

build "$prefix-rel" -DCMAKE_BUILD_TYPE=Release
[ -z "${SOAK_SKIP_SANITIZE:-}" ] && build "$prefix-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBRIX_SANITIZE=ON

for lang in $langs; do
  shipped_lang=$(find "$repo/resources/Data/crosswords_$lang" -name 'level_*' | wc -l)
  echo "== $lang: Release"
  play "short-$lang" "$prefix-rel/apps/lumbrix" "$lang" "$short_levels"
  [ "$rc" -eq 0 ] && [ "${levels_won:-0}" = "$short_levels" ] || fail "$lang: the $short_levels-level run ended with rc $rc after ${levels_won:-0} levels"
  short_peak=${peak_kb:-0}

  play "full-$lang" "$prefix-rel/apps/lumbrix" "$lang" 0
  [ "$rc" -eq 0 ] && [ "${levels_won:-0}" = "$shipped_lang" ] || fail "$lang: the full run ended with rc $rc after ${levels_won:-0} of $shipped_lang levels"
  grep -E "autoplay: won" "$work/full-$lang.log" | sed 's/^/  /'
  rss_trend "$work/full-$lang.rss"
  growth_kb=$((${peak_kb:-0} - short_peak))
  allowed_kb=$(awk -v p="$short_peak" -v s="$slack_mb" 'BEGIN { a = p / 10; if (a < s * 1024) a = s * 1024; printf "%d", a }')
  echo "  peak RSS: $short_levels levels $((short_peak / 1024)) MB, all $shipped_lang levels $((${peak_kb:-0} / 1024)) MB, growth $((growth_kb / 1024)) MB (allowed $((allowed_kb / 1024)) MB)"
  [ "$growth_kb" -le "$allowed_kb" ] || fail "$lang: memory grows with the run: $((growth_kb / 1024)) MB more over $shipped_lang levels than over $short_levels"

  if [ -z "${SOAK_SKIP_SANITIZE:-}" ]; then
    echo "== $lang: AddressSanitizer + UndefinedBehaviorSanitizer"
    play "asan-$lang" "$prefix-asan/apps/lumbrix" "$lang" 0
    reports=$(grep -cE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer" "$work/asan-$lang.log")
    echo "  sanitizer reports: $reports"
    [ "$rc" -eq 0 ] && [ "$reports" -eq 0 ] && [ "${levels_won:-0}" = "$shipped_lang" ] ||
      { grep -m5 -E "ERROR|runtime error|SUMMARY" "$work/asan-$lang.log"; fail "$lang: the sanitizer run is not clean (rc $rc, $reports reports, ${levels_won:-0} levels)"; }
  fi
  warnings=$(grep -c "autoplay: .*not taken\|no cell left" "$work/full-$lang.log")
  [ "$warnings" -eq 0 ] || fail "$lang: the bot reported $warnings strokes or presses the game did not take"
done

[ "$failures" -eq 0 ] && echo "soak: every run clean, memory flat" || echo "soak: $failures failures"
exit "$failures"
