#!/usr/bin/env bash
# The bot buys the no-ads pack instead of a coin pack, with forced interstitials allowed at
# every level start (no least time between two): they come on their schedule until the pack is
# bought and never after, in this run or the next; rewarded ads still double rewards after it;
# the pack pays no coins, and the profile and the local store keep it as the player's.
#   no_ads_autoplay_test.sh <path to lumbrix> <resources folder>
set -u
game=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp -r "$resources" "$work/res"
# The word lists the daily puzzle is made from lie beside the resources.
ln -s "$(cd "$resources/.." && pwd)/tools" "$work/tools"
sed -i 's/forced_min_interval="[0-9]*"/forced_min_interval="0"/' "$work/res/config/build_settings.xml"
grep -q 'forced_min_interval="0"' "$work/res/config/build_settings.xml" || fail "the copy of the build settings was not changed"

data="$work/data"
log="$work/run.txt"
"$game" --headless --autoplay --autoplay-levels 12 --autoplay-no-ads --lang en --resources "$work/res" \
  --data-dir "$data" --frames 150000 >"$log" 2>&1 || fail "the run failed: $(tail -5 "$log")"
summary=$(grep "autoplay: won 12 levels" "$log") || fail "the bot did not win its twelve levels"
! grep -q "pressing again\|did not land\|not taken\|did not go through" "$log" ||
  fail "$(grep -m1 "pressing again\|did not land\|not taken\|did not go through" "$log")"

[ "$(grep -c "autoplay: no-ads pack bought" "$log")" -eq 1 ] || fail "the no-ads pack was not bought exactly once"
! grep -q "autoplay: pack bought" "$log" || fail "a coin pack was bought too"
read -r before after < <(sed -n 's/.*autoplay: no-ads pack bought, coins \([0-9]*\) -> \([0-9]*\)$/\1 \2/p' "$log")
[ "${before:-x}" = "${after:-y}" ] || fail "the no-ads pack changed the coins from $before to $after"

# Levels 3 and 4 start before the purchase, each with a forced interstitial; none after it.
shows_before=$(awk '/autoplay: no-ads pack bought/ { exit } /Start show interstitial Ad/ { n++ } END { print n + 0 }' "$log")
shows_after=$(awk '/autoplay: no-ads pack bought/ { after = 1; next } after && /Start show interstitial Ad/ { n++ } END { print n + 0 }' "$log")
[ "$shows_before" -ge 2 ] || fail "only $shows_before forced interstitials came before the purchase"
[ "$shows_after" -eq 0 ] || fail "$shows_after forced interstitials came after the purchase"
doubled_after=$(awk '/autoplay: no-ads pack bought/ { after = 1; next } after && /reward doubled by an ad/ { n++ } END { print n + 0 }' "$log")
[ "$doubled_after" -ge 1 ] || fail "no reward was doubled by a rewarded ad after the purchase"

bot_coins=$(sed -n 's/.*; coins \([0-9]*\);.*/\1/p' <<<"$summary")
profile() {
  python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
db = sqlite3.connect(sys.argv[1])
row = db.execute("select text_value from preferences where key='save_xml'").fetchone()
root = ET.fromstring(row[0]) if row else None
flags = {f.get("name"): f.get("value") for f in root.iter("flag")} if root is not None else {}
print(root.get("coins", "none") if root is not None else "none", flags.get("no_ads", "no"),
      flags.get("was_purchase", "no"), flags.get("credited_purchases", "") or "none")
PY
}
read -r coins noads bought credited < <(profile)
[ "$coins" = "${bot_coins:-none}" ] || fail "the profile saved $coins coins, the bot ended with $bot_coins"
[ "$noads" = "yes" ] || fail "the profile does not keep the no-ads pack"
[ "$bought" = "no" ] || fail "the profile marks a coin purchase"
[ "$credited" = "none" ] || fail "the profile lists credited coin purchases: $credited"
grep -q "^owned com.orvelcraft.wordstorenoads " "$data/local_store_owned.txt" ||
  fail "the local store does not keep the pack as owned"
grep -q "^acknowledged " "$data/local_store_owned.txt" || fail "the pack was never acknowledged to the local store"
[ ! -s "$data/local_store_purchases.txt" ] || fail "the local store holds a waiting purchase"

# The next start on the same data: still no forced interstitial, and the pack, owned, is not
# bought again when the bot's time to buy comes.
again="$work/again.txt"
"$game" --headless --autoplay --autoplay-levels 5 --autoplay-no-ads --lang en --resources "$work/res" \
  --data-dir "$data" --frames 60000 >"$again" 2>&1 || fail "the second run failed: $(tail -5 "$again")"
grep -q "autoplay: won 5 levels" "$again" || fail "the second run did not win its five levels"
! grep -q "Start show interstitial Ad" "$again" || fail "a forced interstitial came after the relaunch"
! grep -q "autoplay: buying\|did not go through" "$again" || fail "the bot tried to buy the owned pack again"

[ "$failures" -eq 0 ] && echo "no-ads pack: $shows_before forced ads before it, none after, $doubled_after rewards doubled after"
exit "$failures"
