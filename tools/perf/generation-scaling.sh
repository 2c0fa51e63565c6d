#!/usr/bin/env bash
# Times `lumbrix-levels generate --count N` on one thread and on every core, side by side and
# in turns (the machine's load changes from minute to minute), and prints the medians of the
# wall-clock and processor times (user + system, every thread) and their ratios, with the load
# average before and after. It also checks that both write the same level files.
# Usage: tools/perf/generation-scaling.sh [release build folder] (environment: LANGS="en ru",
# COUNT=1000, RUNS=5, SEED=6)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
levels_bin="$build/apps/lumbrix-levels"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-4s %6s %12s %12s %10s %10s %8s %8s  %s\n' lang count one_wall_s all_wall_s one_cpu_s all_cpu_s wall_x cpu_x same
for lang in ${LANGS:-en ru}; do
  : >"$work/one" && : >"$work/all"
  for run in $(seq "${RUNS:-5}"); do
    for mode in one all; do
      jobs=()
      [ "$mode" = one ] && jobs=(--jobs 1)
      /usr/bin/time -f '%e %U %S' -o "$work/t" "$levels_bin" generate --count "${COUNT:-1000}" --seed "${SEED:-6}" \
        --lang "$lang" "${jobs[@]}" --out "$work/$mode-$lang" >/dev/null 2>&1
      awk '{print $1, $2 + $3}' "$work/t" >>"$work/$mode"
    done
  done
  if diff -r "$work/one-$lang" "$work/all-$lang" >/dev/null; then same=yes; else same=NO; fi
  python3 - "$work/one" "$work/all" "$lang" "${COUNT:-1000}" "$same" <<'PY'
import statistics, sys
def medians(path):
    rows = [tuple(map(float, line.split())) for line in open(path)]
    return statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows)
one_wall, one_cpu = medians(sys.argv[1])
all_wall, all_cpu = medians(sys.argv[2])
print(f"{sys.argv[3]:<4} {sys.argv[4]:>6} {one_wall:12.2f} {all_wall:12.2f} {one_cpu:10.2f} {all_cpu:10.2f} "
      f"{all_wall / one_wall:8.2f} {all_cpu / one_cpu:8.2f}  {sys.argv[5]}")
PY
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
