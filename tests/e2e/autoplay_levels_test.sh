#!/usr/bin/env bash
# The bot plays the game from a fresh profile through the real pointer path, the way a player
# goes round: start screen, play, the level, the win dialog, continue, the start screen again.
# It wins levels 1 to 10 in a row in each language; the saved profile ends with level 11
# available and with the coins of every win dialog paid. On the way it finds bonus words (the
# win dialog counts them and pays for them), buys a hint and shuffles the letters, and doubles
# some rewards with a rewarded ad. Between the levels it plays today's daily puzzle once.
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
  log="$work/run-$lang.txt"
  # No --level: the run starts on the start screen. The frame count is only a bound: the bot
  # ends the run on the start screen after its tenth win.
  "$game" --headless --autoplay --autoplay-levels 10 --lang "$lang" --data-dir "$data" \
    --frames 60000 >"$log" 2>&1 || fail "$lang: the run failed: $(tail -5 "$log")"
  summary=$(grep "autoplay: won 10 levels" "$log") || fail "$lang: the bot did not finish its ten levels"

  # Every level was started by the play button, in order, and ended by the win dialog's continue.
  plays=$(sed -n 's/.*autoplay: play, level \([0-9]*\)$/\1/p' "$log" | tr '\n' ' ')
  [ "$plays" = "1 2 3 4 5 6 7 8 9 10 " ] || fail "$lang: play pressed for levels '$plays'"
  opened=$(grep "won: win dialog opened with" "$log" | grep -vc "level daily-")
  [ "$opened" -eq 10 ] || fail "$lang: the win dialog opened $opened times, not 10"
  # After its second win the bot plays today's daily puzzle from the calendar, once: the first
  # day of a streak, which pays the daily reward (25) in place of the level's.
  daily_opened=$(grep -c "level daily-[0-9]* won: win dialog opened with" "$log")
  [ "$daily_opened" -eq 1 ] || fail "$lang: the daily puzzle's win dialog opened $daily_opened times, not once"
  grep -q "daily puzzle of [0-9]* won: 25 coins, streak 1$" "$log" || fail "$lang: the daily puzzle did not pay 25 coins on streak 1"
  continues=$(grep -c "continue paid" "$log")
  [ "$continues" -eq 11 ] || fail "$lang: continue paid $continues times, not 11"
  ! grep -q "pressing again\|did not land\|not taken\|no cell left" "$log" || fail "$lang: $(grep -m1 "pressing again\|did not land\|not taken\|no cell left" "$log")"

  # Each dialog pays 10 coins (the daily puzzle's 25) and 2 per bonus word; each continue added
  # exactly that to the coins; the game's count of bonus words is the bot's.
  read -r game_bonus expected_rewards < <(awk '/won: win dialog opened with/ {
      for (i = 1; i < NF; ++i) if ($i == "with") b = $(i + 1)
      n += b; r += ($0 ~ /level daily-/ ? 25 : 10) + 2 * b
    } END { print n + 0, r + 0 }' "$log")
  read -r paid bad_steps last_coins < <(awk '/continue paid/ {
      for (i = 1; i < NF; ++i) { if ($i == "paid") r = $(i + 1); if ($i == "->") { a = $(i - 1); b = $(i + 1) } }
      sub(/,$/, "", a); paid += r; if (b - a != r) bad++; last = b
    } END { print paid + 0, bad + 0, last + 0 }' "$log")
  # A reward doubled by a rewarded ad pays its second half too.
  doubled_extra=$(awk '/reward doubled by an ad/ { for (i = 1; i < NF; ++i) if ($i == "->") { a = $(i - 1); b = $(i + 1) }; n += b - a }
    END { print n + 0 }' "$log")
  expected_rewards=$((expected_rewards + doubled_extra))
  [ "$paid" = "$expected_rewards" ] || fail "$lang: continue paid $paid coins, the dialogs promised $expected_rewards"
  [ "$bad_steps" -eq 0 ] || fail "$lang: $bad_steps continues did not add their reward to the coins"
  bot_bonus=$(sed -n 's/.*; \([0-9]*\) bonus words,.*/\1/p' <<<"$summary")
  [ "${game_bonus:-0}" -ge 1 ] || fail "$lang: no bonus word was collected"
  [ "${game_bonus:-0}" = "${bot_bonus:-none}" ] || fail "$lang: the game counted ${game_bonus:-0} bonus words, the bot $bot_bonus"

  grep -q "hint bought" "$log" || fail "$lang: no hint was bought"
  grep -q "letters shuffled" "$log" || fail "$lang: the letters were never shuffled"
  # It opens a square of its choice with the square hint once, and plays some levels with
  # calmer motion, switched on and off again in the settings.
  [ "$(grep -c "square hint used" "$log")" -eq 1 ] || fail "$lang: the square hint was not used exactly once"
  calm=$(sed -n 's/.*autoplay: calmer motion is \(on\|off\)$/\1/p' "$log" | tr '\n' ' ')
  [ "$calm" = "on off " ] || fail "$lang: calmer motion went '$calm', not on and off again"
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
  # The stored coins are those after the last reward landed, as the bot saw them at the end.
  [ "$coins" = "${bot_coins:-none}" ] || fail "$lang: the profile saved $coins coins, the bot ended with $bot_coins"
  [ "$coins" = "$last_coins" ] || fail "$lang: the profile saved $coins coins, the last reward left $last_coins"
done

[ "$failures" -eq 0 ] && echo "autoplay: levels 1 to 10 through the start screen and the win dialog in both languages"
exit "$failures"
