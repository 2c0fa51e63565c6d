#!/usr/bin/env bash
# The bot plays the game from a fresh profile through the real pointer path: it wins levels 1
# to 10 in a row in each language, and the saved profile ends with level 11 available. On the
# way it finds bonus words (the game counts them at each win), buys a hint (the saved coins
# drop below a fresh profile's 150) and shuffles the letters.
#   autoplay_levels_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
fresh_coins=150

for lang in ru en; do
  data="$work/data-$lang"
  log="$work/run-$lang.txt"
  # The frame count is only a bound: the bot ends the run after its tenth win.
  "$game" --headless --autoplay --autoplay-levels 10 --level 1 --lang "$lang" --data-dir "$data" \
    --frames 60000 >"$log" 2>&1 || fail "$lang: the run failed: $(tail -5 "$log")"
  won=$(grep -c "won: the win dialog opens here" "$log")
  [ "$won" -eq 10 ] || fail "$lang: $won levels won, not 10"
  summary=$(grep "autoplay: won 10 levels" "$log") || fail "$lang: the bot did not finish its ten levels"

  # Bonus words as the game counted them at the wins, and as the bot saw them taken.
  game_bonus=$(awk '/won: the win dialog opens here with/ { n += $(NF - 2) } END { print n + 0 }' "$log")
  bot_bonus=$(sed -n 's/.*; \([0-9]*\) bonus words,.*/\1/p' <<<"$summary")
  [ "${game_bonus:-0}" -ge 1 ] || fail "$lang: no bonus word was collected"
  [ "${game_bonus:-0}" = "${bot_bonus:-none}" ] || fail "$lang: the game counted ${game_bonus:-0} bonus words, the bot $bot_bonus"

  hints=$(grep -c "hint bought" "$log")
  [ "$hints" -ge 1 ] || fail "$lang: no hint was bought"
  grep -q "letters shuffled" "$log" || fail "$lang: the letters were never shuffled"
  bot_coins=$(sed -n 's/.*; coins \([0-9]*\);.*/\1/p' <<<"$summary")

  read -r max_level coins < <(python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
row = sqlite3.connect(sys.argv[1]).execute("select text_value from preferences where key='save_xml'").fetchone()
root = ET.fromstring(row[0]) if row else None
flags = {f.get("name"): f.get("value") for f in root.iter("flag")} if root is not None else {}
print(flags.get("max_level", "none"), root.get("coins", "none") if root is not None else "none")
PY
)
  [ "$max_level" = "11" ] || fail "$lang: max_level is $max_level, not 11"
  [ "$coins" = "${bot_coins:-none}" ] || fail "$lang: the profile saved $coins coins, the bot ended with $bot_coins"
  # Ten levels of coin words pay far less than a hint costs.
  [ "$coins" != "none" ] && [ "$coins" -lt "$fresh_coins" ] || fail "$lang: $coins coins saved: the hint was not paid for"
done

[ "$failures" -eq 0 ] && echo "autoplay: levels 1 to 10 won in both languages, with bonus words, a hint and shuffles"
exit "$failures"
