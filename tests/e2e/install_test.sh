#!/usr/bin/env bash
# `cmake --install` as a user runs it: every program, the resources, the desktop entry and the
# icon land in their places, and the installed game runs from its own resources even with the
# source tree around.
#   install_test.sh <build dir> <source dir> <path to the built lumbrix>
set -u
build=$1
source=$2
built_game=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
prefix="$work/prefix"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || fail "install failed: $(cat "$work/install.txt")"

for dir in "$source"/apps/*/; do
  program=$(basename "$dir")
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
for file in share/lumbrix/scenes/game.xml share/lumbrix/Data/dictionary_ru.txt share/lumbrix/Data/crosswords_en/level_0001.txt \
  share/lumbrix/sprites/coin.svg share/lumbrix/music/theme_1.ogg share/applications/lumbrix.desktop \
  share/icons/hicolor/scalable/apps/lumbrix.svg; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

entry="$prefix/share/applications/lumbrix.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not installed"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the desktop entry's icon '$icon_name' is not installed"
head -c 200 "$prefix/share/icons/hicolor/scalable/apps/$icon_name.svg" | grep -q "<svg" || fail "the icon is not an SVG"

# The installed game draws the same first frames as the one in the build tree.
shot=(--headless --frames 60 --dt 0.01 --screenshot)
(cd "$work" && "$prefix/bin/lumbrix" "${shot[@]}" "$work/installed.png" >"$work/run.txt" 2>&1) ||
  fail "the installed game failed: $(cat "$work/run.txt")"
"$built_game" "${shot[@]}" "$work/built.png" >/dev/null 2>&1 || fail "the built game failed"
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed game's screenshot differs from the built one's"

# It reads the installed copy, not the source tree it was built from.
rm "$prefix/share/lumbrix/scenes/game.xml"
"$prefix/bin/lumbrix" --headless --frames 1 >"$work/missing.txt" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "without its installed scene the game exits $rc, not 1"
grep -q "$prefix/share/lumbrix" "$work/missing.txt" || fail "the error does not name the installed folder: $(cat "$work/missing.txt")"

[ "$failures" -eq 0 ] && echo "install: all checks passed"
[ "$failures" -eq 0 ]
