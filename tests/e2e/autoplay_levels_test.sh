#!/usr/bin/env bash
# The bot plays the game from a fresh profile through the real pointer path: it wins levels 1
# to 10 in a row in each language, and the saved profile ends with level 11 available.
#   autoplay_levels_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for lang in ru en; do
  data="$work/data-$lang"
  # The frame count is only a bound: the bot ends the run after its tenth win.
  "$game" --headless --autoplay --autoplay-levels 10 --level 1 --lang "$lang" --data-dir "$data" \
    --frames 60000 >"$work/run-$lang.txt" 2>&1 || fail "$lang: the run failed: $(tail -5 "$work/run-$lang.txt")"
  won=$(grep -c "won: the win dialog opens here" "$work/run-$lang.txt")
  [ "$won" -eq 10 ] || fail "$lang: $won levels won, not 10"
  grep -q "autoplay: won 10 levels" "$work/run-$lang.txt" || fail "$lang: the bot did not finish its ten levels"
  max_level=$(python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
row = sqlite3.connect(sys.argv[1]).execute("select text_value from preferences where key='save_xml'").fetchone()
flags = {f.get("name"): f.get("value") for f in ET.fromstring(row[0]).iter("flag")} if row else {}
print(flags.get("max_level", "none"))
PY
)
  [ "$max_level" = "11" ] || fail "$lang: max_level is $max_level, not 11"
done

[ "$failures" -eq 0 ] && echo "autoplay: levels 1 to 10 won in both languages"
exit "$failures"
