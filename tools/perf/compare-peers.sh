#!/usr/bin/env bash
# Runs Lumbrix beside two general tools and prints the ratios:
#   - lumbrix-levels words LETTERS --lang en against Debian's wordplay on the same dictionary
#     (whole processes, hyperfine), with a check that both list the same words;
#   - every layout of a shipped level's words through the editor's build driver (crossword_bench)
#     against one layout of the same words by the npm package crossword-layout-generator, in
#     the steady state (warm calls) and as the first call in a fresh process;
#   - one strict layout of a word set in any order (first_layout_bench) against the same
#     package's one layout, with what each layout holds (words placed, size).
# It installs its peers itself: wordplay with apt-get, the npm package into the build folder.
# Usage: tools/perf/compare-peers.sh [release build folder, default build-release]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-release}" && pwd)
levels_bin="$build/apps/lumbrix-levels"
dictionary="$root/resources/Data/dictionary_en.txt"
peers="$build/peers"

cmake --build "$build" --target lumbrix-levels crossword_bench first_layout_bench -j"${JOBS:-4}" >/dev/null

if [ ! -x /usr/games/wordplay ] || ! command -v hyperfine >/dev/null || ! command -v node >/dev/null ||
  ! command -v npm >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq wordplay hyperfine nodejs npm >/dev/null
fi
mkdir -p "$peers"
if [ ! -d "$peers/node_modules/crossword-layout-generator" ]; then
  (cd "$peers" && npm install --no-audit --no-fund --silent crossword-layout-generator >/dev/null)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== words: lumbrix-levels words LETTERS --lang en vs wordplay LETTERS -s -l -x -f dictionary_en.txt"
printf '%-10s %10s %10s %7s  %s\n' letters lumbrix_ms wordplay_ms ratio "same words"
for letters in ${LETTERS:-painter strange balloon capsule wardrobe triangle notebook chocolate elephant mountain}; do
  "$levels_bin" words "$letters" --lang en | sort >"$work/ours"
  /usr/games/wordplay "$letters" -s -l -x -f "$dictionary" | tr 'A-Z' 'a-z' | sort >"$work/theirs"
  # wordplay leaves out words without vowels unless told otherwise; compare what both consider.
  if cmp -s "$work/ours" "$work/theirs"; then same=yes; else
    same="no ($(comm -23 "$work/ours" "$work/theirs" | wc -l) only ours, $(comm -13 "$work/ours" "$work/theirs" | wc -l) only wordplay)"
  fi
  hyperfine -N --warmup 3 --runs "${RUNS:-30}" --export-json "$work/h.json" \
    "$levels_bin words $letters --lang en" "/usr/games/wordplay $letters -s -l -x -f $dictionary" >/dev/null
  python3 - "$work/h.json" "$letters" "$same" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, theirs = (r["median"] * 1000 for r in results)
print(f"{sys.argv[2]:<10} {ours:10.2f} {theirs:10.2f} {ours / theirs:7.2f}  {sys.argv[3]}")
PY
done

echo
echo "== layouts: every layout through the build driver vs one layout by crossword-layout-generator"
for level in $(seq 30 30 300); do
  python3 - "$root/resources/Data/crosswords_en/level_$(printf %04d "$level").txt" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
print(" ".join(record.split(" ")[2] for record in text.split(";") if record.strip()))
PY
done >"$work/levels.txt"
(cd "$peers" && NODE_PATH="$peers/node_modules" node "$root/tools/perf/layout-peer.js" "${NODE_RUNS:-200}" <"$work/levels.txt") \
  >"$work/peer_ms.txt"
"$build/bench/crossword_bench" --benchmark_filter=BM_DriverEveryLayoutOfALevel --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/driver.json" 2>/dev/null
python3 - "$work/driver.json" "$work/peer_ms.txt" "$work/levels.txt" <<'PY'
import json, sys
medians = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
peer = [float(line) for line in open(sys.argv[2])]
words = [line.split() for line in open(sys.argv[3])]
print(f"{'level':<6} {'words':>5} {'driver_ms':>10} {'npm_ms':>8} {'ratio':>7}")
for level, bench, theirs, w in zip(range(30, 301, 30), medians, peer, words):
    ours = bench["real_time"]  # the benchmark reports milliseconds
    print(f"{level:<6} {len(w):>5} {ours:10.3f} {theirs:8.3f} {ours / theirs:7.2f}")
PY

# The same words once each in a fresh process (the package or the game's code loaded, nothing
# warmed up): the one call a designer's script makes. The table above is the steady state.
echo
echo "== layouts, first call in a fresh process: the build driver (one benchmark iteration) vs crossword-layout-generator (one call)"
printf '%-6s %10s %8s %7s\n' level driver_ms npm_ms ratio
level=30
while read -r line; do
  theirs=$(cd "$peers" && echo "$line" | NODE_PATH="$peers/node_modules" node "$root/tools/perf/layout-peer.js" 1)
  ours=$("$build/bench/crossword_bench" --benchmark_filter="BM_DriverEveryLayoutOfALevel/$level\$" \
    --benchmark_min_time=0 --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["real_time"])')
  python3 -c "import sys; o, t = float(sys.argv[2]), float(sys.argv[3]); print(f'{sys.argv[1]:<6} {o:10.3f} {t:8.3f} {o / t:7.3f}')" \
    "$level" "$ours" "$theirs"
  level=$((level + 30))
done <"$work/levels.txt"

# The same work on both sides: one layout of a set, in any order of its words. Ours is strict
# (a word may begin or end on another's letter, as the shipped levels were laid) and within
# 8 x 7 squares whenever one exists; the peer's may leave words out and has no size limit.
echo
echo "== one layout: CrosswordFirstLayout (first_layout_bench) vs crossword-layout-generator, same sets"
FIRST_LAYOUT_SETS="$work/sets.txt" "$build/bench/first_layout_bench" --benchmark_filter='BM_(FirstStrictLayout|DriverFirstLayout)/' \
  --benchmark_repetitions="${REPS:-5}" --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/first.json" 2>/dev/null
(cd "$peers" && NODE_PATH="$peers/node_modules" node "$root/tools/perf/layout-peer.js" "${NODE_RUNS:-200}" quality <"$work/sets.txt") \
  >"$work/peer_first.txt"
python3 - "$work/first.json" "$work/peer_first.txt" "$work/sets.txt" <<'PY'
import json, statistics, sys
medians = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    # Medians of the repetitions; a single run reports no aggregates.
    if b.get("aggregate_name", "median") != "median":
        continue
    name, words, index = b["run_name"].split("/")
    medians[(name, int(words), int(index))] = b
peer = [line.split() for line in open(sys.argv[2])]
sets = [line.split() for line in open(sys.argv[3])]
print(f"{'words':>5} {'set':>3} {'ours_us':>9} {'driver_us':>10} {'npm_us':>8} {'ratio':>6}  ours: placed size   npm: placed size  (first word)")
per_count = {}
row = 0
for words in range(3, 11):
    for index in range(5):
        ours = medians.get(("BM_FirstStrictLayout", words, index))
        driver = medians.get(("BM_DriverFirstLayout", words, index))
        if ours is None or row >= len(peer):
            continue
        ms, placed, total, rows, cols = peer[row]
        theirs = float(ms) * 1000
        us = ours["real_time"]
        per_count.setdefault(words, []).append((us, theirs, driver["real_time"] if driver else float("nan")))
        size = f"{int(ours['width'])}x{int(ours['height'])}" if ours["placed"] else "none"
        print(f"{words:>5} {index:>3} {us:9.2f} {driver['real_time'] if driver else float('nan'):10.2f} {theirs:8.2f} "
              f"{us / theirs:6.2f}  {int(ours['placed'])}/{words} {size:>5}   {placed}/{total} {cols}x{rows}  ({sets[row][0]})")
        row += 1
print()
print(f"{'words':>5} {'ours_median_us':>15} {'driver_median_us':>17} {'npm_median_us':>14} {'ratio':>6} {'ours_worst_us':>14}")
for words, values in sorted(per_count.items()):
    ours = statistics.median(v[0] for v in values)
    theirs = statistics.median(v[1] for v in values)
    driver = statistics.median(v[2] for v in values)
    print(f"{words:>5} {ours:15.2f} {driver:17.2f} {theirs:14.2f} {ours / theirs:6.2f} {max(v[0] for v in values):14.2f}")
PY
