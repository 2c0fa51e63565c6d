#!/usr/bin/env bash
# Two copies of the game on one data folder both buy a coin pack and are both killed
# (SIGKILL) after the local store took the payments and before either was delivered. Both
# purchases stay in the store's file under ids of their own; the next start delivers and
# credits both, once each, and a start after that delivers nothing.
#   two_copies_purchase_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data="$work/data"
journal="$data/local_store_purchases.txt"
products='<product id="com.orvelcraft.wordstoreoffer1" price_text="1,99 €" price="1.99" currency="EUR"/>'
# The payments are taken at once and delivered an hour later: the kills land in between.
echo "<local_store connect_delay=\"0.2\" delivery_delay=\"3600\">$products</local_store>" >"$work/slow.xml"

coins_of() {
  python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
row = sqlite3.connect(sys.argv[1], timeout=10).execute("select text_value from preferences where key='save_xml'").fetchone()
print(ET.fromstring(row[0]).get("coins", "none") if row else "none")
PY
}
# The transaction ids the store took payments under ("paid <id> ..." records; older versions
# wrote "<id> <product>" lines).
paid_ids() { awk '$1 == "paid" { print $2 } NF == 2 && $1 != "confirmed" { print $1 }' "$journal" 2>/dev/null | sort -u; }

# Both copies play at once, each buys a pack after its fourth win.
for copy in 1 2; do
  "$game" --headless --autoplay --country US --lang en --seed "$copy" --data-dir "$data" \
    --store-settings "$work/slow.xml" --frames 2000000 >"$work/copy$copy.txt" 2>&1 &
  pids+=($!)
done
for _ in $(seq 2400); do
  [ "$(paid_ids | wc -l)" -ge 2 ] && break
  kill -0 "${pids[0]}" 2>/dev/null || kill -0 "${pids[1]}" 2>/dev/null || break
  sleep 0.05
done
for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
pids=()
[ "$(paid_ids | wc -l)" -eq 2 ] ||
  fail "the store holds $(paid_ids | wc -l) purchases, not 2: $(cat "$journal" 2>/dev/null); $(tail -2 "$work/copy1.txt")"
grep -q "ProcessPurchase" "$work/copy1.txt" "$work/copy2.txt" && fail "a purchase was delivered before the kills"
coins=$(coins_of)

"$game" --headless --frames 300 --country US --lang en --data-dir "$data" >"$work/restart.txt" 2>&1 ||
  fail "the restart failed: $(tail -3 "$work/restart.txt")"
delivered=$(grep -c "ProcessPurchase: PASS" "$work/restart.txt")
[ "$delivered" -eq 2 ] || fail "the restart delivered $delivered purchases, not 2"
[ "$(coins_of)" = "$((coins + 2000))" ] || fail "after the restart the profile has $(coins_of) coins, not $((coins + 2000))"
[ ! -s "$journal" ] || fail "confirmed purchases are still in the store: $(cat "$journal")"

"$game" --headless --frames 300 --country US --lang en --data-dir "$data" >"$work/again.txt" 2>&1 ||
  fail "the third start failed"
! grep -q "ProcessPurchase" "$work/again.txt" || fail "the third start delivered a purchase again"
[ "$(coins_of)" = "$((coins + 2000))" ] || fail "after the third start the profile has $(coins_of) coins"

[ "$failures" -eq 0 ] && echo "two copies: both paid packs kept under their own ids, credited once each after the kills"
exit "$failures"
