#!/usr/bin/env bash
# The game program as a user starts it: help, bad flags, a reproducible headless screenshot,
# and broken resources that are reported instead of crashing.
#   lumbrix_cli_test.sh <path to lumbrix> <resources dir>
set -u
game=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$game" --help >"$work/help.txt" 2>&1 || fail "--help exits non-zero"
for flag in --resources --data-dir --lang --country --headless --frames --dt --seed --screenshot --window --script --font; do
  grep -q -- "$flag" "$work/help.txt" || fail "--help does not list $flag"
done

for args in "--bogus" "--frames" "--frames ten" "--window 12" "--lang fr" "stray"; do
  # shellcheck disable=SC2086
  "$game" $args >"$work/bad.txt" 2>&1
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exits $rc, not 2"
done
grep -q -- "--lang" "$work/bad.txt" 2>/dev/null || true

# Numbers out of range and files that cannot be read end the run with 2 and a line naming
# the flag, instead of running on (or playing another level than the one asked for).
mkdir -p "$work/folder"
printf 'not a font' >"$work/not-a-font.ttf"
# A FIFO where a file is expected is refused at once; reading it would wait for a writer for ever.
mkfifo "$work/fifo"
printf 'x' >"$work/a-file"
while IFS='|' read -r args expected; do
  # shellcheck disable=SC2086
  "$game" --headless --frames 3 $args >"$work/bad.txt" 2>&1
  rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exits $rc, not 2"
  grep -q -- "$expected" "$work/bad.txt" || fail "'$args' does not say '$expected': $(head -3 "$work/bad.txt")"
done <<EOF
--level 0|--level takes a number from 1
--level -1|--level takes a number from 1
--level 1001|there is no level 1001
--level 99999|there is no level 99999
--level 4294967298|--level takes a number from 1
--autoplay --autoplay-levels -3|--autoplay-levels takes a number from 0
--autoplay --autoplay-levels 4294967297|--autoplay-levels takes a number from 0
--script $work/folder|--script: '$work/folder' is a folder, not a regular file
--window 16384x16384|--window takes a size
--font $work/not-a-font.ttf|--font: '$work/not-a-font.ttf' is not a font file
--font $work/missing.ttf|--font: '$work/missing.ttf' does not exist
--script $work/fifo|--script: '$work/fifo' is a FIFO, not a regular file
--store-settings $work/fifo|--store-settings: '$work/fifo' is a FIFO, not a regular file
--store-settings $work/folder|--store-settings: '$work/folder' is a folder, not a regular file
--ads-settings $work/fifo|--ads-settings: '$work/fifo' is a FIFO, not a regular file
--data-dir $work/a-file|--data-dir: '$work/a-file' is not a folder
--data-dir $work/a-file/below|--data-dir: '$work/a-file/below' cannot be made
EOF
"$game" --headless --frames 3 --level 1000 >"$work/last.txt" 2>&1 || fail "--level 1000 (the last level) fails: $(tail -3 "$work/last.txt")"

shot() { "$game" --headless --frames 120 --dt 0.01 --seed 7 --screenshot "$1" "${@:2}" >"$work/run.txt" 2>&1; }
shot "$work/a.png" || fail "headless run failed: $(cat "$work/run.txt")"
shot "$work/b.png" || fail "second headless run failed"
cmp -s "$work/a.png" "$work/b.png" || fail "two headless screenshots differ"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$work/a.png" 2>/dev/null)
[ "$size" = "1080 1920" ] || fail "screenshot is $size, not 1080 1920"
shot "$work/c.png" --window 1080x2400 || fail "headless run on a tall screen failed"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$work/c.png" 2>/dev/null)
[ "$size" = "864 1920" ] || fail "tall-screen screenshot is $size, not the fitted 864 1920"

# Today's puzzle started at launch is drawn, not left under the dark start screen.
for lang in en ru; do
  country=US
  [ "$lang" = ru ] && country=RU
  "$game" --headless --frames 120 --dt 0.01 --lang "$lang" --country "$country" --data-dir "$work/daily-$lang" --daily \
    --date 2027-01-04 --screenshot "$work/daily-$lang.png" >"$work/daily.txt" 2>&1 || fail "--daily ($lang) failed: $(tail -3 "$work/daily.txt")"
  colours=$(python3 "$(dirname "$0")/png_colours.py" "$work/daily-$lang.png")
  [ "${colours:-0}" -ge 2 ] || fail "--daily ($lang) draws a screen of one colour"
done

# A resources folder whose scene is malformed: a clear message and exit 1.
cp -r "$resources" "$work/res"
printf '<scene><object name="Back">' >"$work/res/scenes/game.xml"
"$game" --headless --frames 5 --resources "$work/res" >"$work/broken.txt" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "a malformed scene exits $rc, not 1"
grep -q "scenes/game" "$work/broken.txt" || fail "a malformed scene is not named: $(cat "$work/broken.txt")"

# A folder that holds no resources at all: one line, not one per file it misses.
mkdir -p "$work/not-resources"
"$game" --headless --frames 3 --resources "$work/not-resources" >"$work/none.txt" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "a folder without resources exits $rc, not 1"
[ "$(wc -l <"$work/none.txt")" -eq 1 ] || fail "a folder without resources prints $(wc -l <"$work/none.txt") lines, not 1"
grep -q "holds no scene" "$work/none.txt" || fail "a folder without resources is not named: $(cat "$work/none.txt")"

# Resources without level 1: refused at start, not an empty board or a bot that thinks every level done.
cp -r "$resources" "$work/res1"
rm -f "$work/res1/Data/crosswords_en/level_0001"*
for extra in "" "--autoplay"; do
  # shellcheck disable=SC2086
  "$game" --headless --frames 30 --lang en --resources "$work/res1" $extra >"$work/nolevel.txt" 2>&1
  rc=$?
  [ "$rc" -eq 2 ] || fail "resources without level 1 ($extra) exit $rc, not 2"
  grep -q "has no level 1" "$work/nolevel.txt" || fail "resources without level 1 are not reported: $(tail -2 "$work/nolevel.txt")"
done

# Missing texts and a sprite file that is not an image: logged, the game still runs.
cp -r "$resources" "$work/res2"
rm -f "$work/res2/Data/game_texts_ru.txt" "$work/res2/Data/game_texts_en.txt"
printf 'not an svg' >"$work/res2/sprites/coin.svg"
"$game" --headless --frames 30 --resources "$work/res2" --screenshot "$work/d.png" >"$work/missing.txt" 2>&1 ||
  fail "missing texts or a broken sprite stopped the game: $(cat "$work/missing.txt")"
grep -q "File not found or can't read!" "$work/missing.txt" || fail "missing texts are not logged"

# FIFOs where the store's purchases and the analytics log belong: the game plays on (it used
# to hang at its first analytics event).
mkdir -p "$work/fifo-data"
mkfifo "$work/fifo-data/local_store_purchases.txt" "$work/fifo-data/analytics.jsonl"
timeout 120 "$game" --headless --autoplay --autoplay-levels 2 --lang en --country US --data-dir "$work/fifo-data" \
  >"$work/fifo-run.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "a data folder with FIFOs in it ends the run with $rc: $(tail -2 "$work/fifo-run.txt")"
grep -q "autoplay: won 2 levels" "$work/fifo-run.txt" || fail "with FIFOs in the data folder the bot did not win its levels"

# A headless run without --data-dir leaves no profile behind; with one, the store lives there.
"$game" --headless --frames 3 --data-dir "$work/data" >/dev/null 2>&1 || fail "run with --data-dir failed"
[ -d "$work/data" ] || fail "--data-dir was not used"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all checks passed"
