#!/usr/bin/env bash
# The editor as a designer starts it, headless with scripted input: type палатка, list its
# words, pick five, build, click the first crossword and press Ctrl+S; the crossword is then
# the next level, the game plays it and the level check still passes. The save goes into a
# copy of the resources.
#   editor_cli_test.sh <lumbrix-editor> <lumbrix-levels> <lumbrix> <resources dir>
set -u
editor=$1
levels=$2
game=$3
resources=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$editor" --help >"$work/help.txt" 2>&1 || fail "--help exits non-zero"
grep -q -- "--resources" "$work/help.txt" || fail "--help does not list --resources"
"$editor" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown flag does not exit 2"

cp -r "$resources" "$work/res"
last=$(ls "$work/res/Data/crosswords_ru" | sort | tail -1)
next=$(printf 'level_%04d.txt' $((10#${last:6:4} + 1)))

# Pixels of the 1080 x 1920 headless screen, origin at the bottom left: the word field at
# (210, 1840), the words button at (520, 1840), the first two rows of word buttons at y 1580
# and 1510, the build button at (510, 1750), the first crossword at (270, 800).
cat >"$work/script.txt" <<'SCRIPT'
2 down 210 1840
2 up 210 1840
3 key end
4 key backspace
4 key backspace
4 key backspace
4 key backspace
4 key backspace
4 key backspace
4 key backspace
5 text палатка
6 key enter
8 down 190 1580
8 up 190 1580
10 down 490 1580
10 up 490 1580
12 down 790 1580
12 up 790 1580
14 down 190 1510
14 up 190 1510
16 down 490 1510
16 up 490 1510
18 down 510 1750
18 up 510 1750
300 down 270 800
300 up 270 800
310 key save
SCRIPT
"$editor" --headless --lang ru --frames 320 --resources "$work/res" --script "$work/script.txt" \
  --screenshot "$work/editor.png" >"$work/editor.txt" 2>&1 || fail "the editor run failed: $(tail -5 "$work/editor.txt")"
grep -q "Builded crosswords count = " "$work/editor.txt" || fail "the build did not end"
[ -f "$work/res/Data/crosswords_ru/$next" ] || fail "no $next was saved: $(tail -5 "$work/editor.txt")"
ls "$work/res/Data/crosswords_ru" | grep -q "saving" && fail "a temporary file was left behind"
grep -q "палатка" "$work/res/Data/crosswords_ru/$next" 2>/dev/null || fail "$next does not hold палатка"

"$levels" check --lang ru --strict --resources "$work/res" >"$work/check.txt" 2>&1 ||
  fail "the level check fails after the save: $(tail -3 "$work/check.txt")"
number=$((10#${next:6:4}))
"$game" --headless --lang ru --level "$number" --frames 200 --resources "$work/res" >"$work/game.txt" 2>&1 ||
  fail "the game does not play level $number"
grep -q "there is no level" "$work/game.txt" && fail "the game does not find level $number"

# The same build without a window: the words, the crosswords as numbered grids, a save.
"$levels" build палатка палатка палата плакат --lang ru --resources "$work/res" >"$work/build.txt" 2>&1 ||
  fail "lumbrix-levels build failed: $(tail -3 "$work/build.txt")"
grep -q "^words: +*палатка+* +*палата+* +*плакат+* " "$work/build.txt" || fail "build does not list the words of палатка"
grep -Eq "^1: [0-9]+ x [0-9]+  [0-9]+ [0-9]+ [^ ;]+;" "$work/build.txt" || fail "build does not number the first crossword"
grep -Eq "^   ( [^ ]+)+$" "$work/build.txt" || fail "build does not draw the crosswords as grids"
grep -Eq " at -?[0-9]+ " "$work/build.txt" && fail "build prints screen places"
"$levels" build палатка палатка палата плакат --lang ru --resources "$work/res" --save 1 --level "$number" \
  >"$work/save.txt" 2>&1 && fail "build --save replaced level $number without --yes"
"$levels" build палатка палатка палата плакат --lang ru --resources "$work/res" --save 1 --level "../$number" \
  >"$work/save.txt" 2>&1 && fail "build --save took a level number with a path in it"

[ "$failures" -eq 0 ] && echo "editor_cli: all checks passed"
exit "$failures"
