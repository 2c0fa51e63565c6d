#!/usr/bin/env bash
# `cmake --install` as a user runs it: every program, the resources, the level tools' word
# lists, the desktop entry and the icon land in their places, and the installed programs run
# from their own resources even with the source tree around.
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
  share/icons/hicolor/scalable/apps/lumbrix.svg share/lumbrix/word-lists/levels/frequency_ru.txt \
  share/lumbrix/word-lists/dictionaries/blocklist_en.txt share/doc/lumbrix/copyright \
  share/metainfo/com.orvelcraft.Lumbrix.metainfo.xml; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

entry="$prefix/share/applications/lumbrix.desktop"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/com.orvelcraft.Lumbrix.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  fail "the AppStream metainfo does not validate: $(cat "$work/appstream.txt")"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$prefix/share/metainfo/com.orvelcraft.Lumbrix.metainfo.xml" ||
  fail "the metainfo does not launch the installed desktop entry"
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

# The installed batch tool generates levels from the word lists installed with the resources,
# as the built one does from the source tree's: the same seed gives the same files.
for lang in ru en; do
  (cd "$work" && "$prefix/bin/lumbrix-levels" generate --lang "$lang" --count 3 --seed 1 --out "$work/installed_$lang" \
    >"$work/generate.txt" 2>&1) || fail "the installed lumbrix-levels generate --lang $lang failed: $(cat "$work/generate.txt")"
  if grep -q "no word list" "$work/generate.txt"; then fail "the installed generate missed a word list: $(cat "$work/generate.txt")"; fi
  [ -f "$work/installed_$lang/level_0003.txt" ] || fail "the installed generate --lang $lang wrote no level_0003.txt"
  "$build/apps/lumbrix-levels" generate --lang "$lang" --count 3 --seed 1 --out "$work/built_$lang" >/dev/null 2>&1 ||
    fail "the built lumbrix-levels generate --lang $lang failed"
  diff -r "$work/installed_$lang" "$work/built_$lang" >/dev/null || fail "the installed generate --lang $lang made other levels"
done

# It reads the installed copy, not the source tree it was built from.
rm "$prefix/share/lumbrix/scenes/game.xml"
"$prefix/bin/lumbrix" --headless --frames 1 >"$work/missing.txt" 2>&1
rc=$?
[ "$rc" -eq 1 ] || fail "without its installed scene the game exits $rc, not 1"
grep -q "$prefix/share/lumbrix" "$work/missing.txt" || fail "the error does not name the installed folder: $(cat "$work/missing.txt")"

[ "$failures" -eq 0 ] && echo "install: all checks passed"
[ "$failures" -eq 0 ]
