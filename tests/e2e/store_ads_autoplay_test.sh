#!/usr/bin/env bash
# A new player in Germany, played by the bot through the real pointer path: the consent
# question comes first and is agreed to; levels 1 to 20 are won; forced interstitials come on
# their schedule until the player buys a coin pack in the local store, and never after; some
# win rewards are doubled with a rewarded ad; the saved profile holds exactly the coins the
# bot saw, with the pack credited once.
#   store_ads_autoplay_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data="$work/data"
log="$work/run.txt"
"$game" --headless --autoplay --autoplay-levels 20 --country DE --lang en --data-dir "$data" \
  --frames 150000 >"$log" 2>&1 || fail "the run failed: $(tail -5 "$log")"
summary=$(grep "autoplay: won 20 levels" "$log") || fail "the bot did not win its twenty levels"

# The consent question before anything else.
first=$(grep -m1 -n "autoplay: consent agreed\|autoplay: play, level" "$log" | cut -d: -f2-)
[ "$first" = "autoplay: consent agreed" ] || fail "the first thing the bot did was '$first', not agreeing to consent"
plays=$(sed -n 's/.*autoplay: play, level \([0-9]*\)$/\1/p' "$log" | tr '\n' ' ')
[ "$plays" = "$(seq -s ' ' 1 20) " ] || fail "play pressed for levels '$plays'"
! grep -q "pressing again\|did not land\|not taken\|did not go through" "$log" ||
  fail "$(grep -m1 "pressing again\|did not land\|not taken\|did not go through" "$log")"

# One pack bought, 1000 coins exactly.
[ "$(grep -c "autoplay: pack bought" "$log")" -eq 1 ] || fail "not exactly one pack was bought"
read -r before after < <(sed -n 's/.*autoplay: pack bought, coins \([0-9]*\) -> \([0-9]*\)$/\1 \2/p' "$log")
[ $((${after:-0} - ${before:-0})) -eq 1000 ] || fail "the pack added $((${after:-0} - ${before:-0})) coins, not 1000"

# Rewards doubled: each doubled dialog paid twice its own reward on continue.
doubled=$(grep -c "reward doubled by an ad" "$log")
[ "$doubled" -ge 1 ] || fail "no reward was doubled by a rewarded ad"
bad=$(awk '/reward doubled by an ad/ { for (i = 1; i < NF; ++i) if ($i == "->") { a = $(i - 1); b = $(i + 1) }; want = b }
  /continue paid/ && want { for (i = 1; i < NF; ++i) if ($i == "paid") r = $(i + 1); if (r != want || want != 2 * a) bad++; want = 0 }
  END { print bad + 0 }' "$log")
[ "$bad" -eq 0 ] || fail "$bad doubled rewards were not paid as doubled"

# Forced interstitials: shown before the purchase, never after it.
shows_before=$(awk '/autoplay: pack bought/ { exit } /Start show interstitial Ad/ { n++ } END { print n + 0 }' "$log")
shows_after=$(awk '/autoplay: pack bought/ { after = 1; next } after && /Start show interstitial Ad/ { n++ } END { print n + 0 }' "$log")
[ "$shows_before" -ge 1 ] || fail "no forced interstitial came before the purchase"
[ "$shows_after" -eq 0 ] || fail "$shows_after forced interstitials came after the purchase"

bot_coins=$(sed -n 's/.*; coins \([0-9]*\);.*/\1/p' <<<"$summary")
read -r coins bought credited consent < <(python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
db = sqlite3.connect(sys.argv[1])
row = db.execute("select text_value from preferences where key='save_xml'").fetchone()
root = ET.fromstring(row[0]) if row else None
flags = {f.get("name"): f.get("value") for f in root.iter("flag")} if root is not None else {}
consent = db.execute("select int_value from preferences where key='gdrp_consent'").fetchone()
credited = [i for i in flags.get("credited_purchases", "").split(";") if i]
print(root.get("coins", "none") if root is not None else "none", flags.get("was_purchase", "no"), len(credited),
      consent[0] if consent else "none")
PY
)
[ "$coins" = "${bot_coins:-none}" ] || fail "the profile saved $coins coins, the bot ended with $bot_coins"
[ "$bought" = "yes" ] || fail "the profile does not mark the player as a buyer"
[ "$credited" = "1" ] || fail "the profile lists $credited credited purchases, not 1"
[ "$consent" = "2" ] || fail "the stored consent is $consent, not 2 (agreed)"
[ ! -s "$data/local_store_purchases.txt" ] || fail "the local store still holds an unconfirmed purchase"

[ "$failures" -eq 0 ] && echo "store and ads: consent, 20 levels, $doubled doubled rewards, one pack, forced ads until the purchase"
exit "$failures"
