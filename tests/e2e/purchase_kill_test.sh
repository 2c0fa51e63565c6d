#!/usr/bin/env bash
# Nothing paid is lost: the game is killed (SIGKILL) after the local store has taken the
# payment and before the game has confirmed it. On the next start the store delivers the
# purchase again and the coins are credited once; a store that delivers it yet again (it
# forgot the confirmation) does not make the game pay twice.
#   purchase_kill_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data="$work/data"
pending="$data/local_store_purchases.txt"
products='<product id="com.orvelcraft.wordstoreoffer1" price_text="1,99 €" price="1.99" currency="EUR"/>'
# The payment is taken at once and delivered an hour later: the kill lands in between.
echo "<local_store connect_delay=\"0.2\" delivery_delay=\"3600\">$products</local_store>" >"$work/slow.xml"
echo "<local_store connect_delay=\"0.2\" delivery_delay=\"0.1\" ignore_confirmations=\"true\">$products</local_store>" >"$work/forgetful.xml"

coins_of() {
  python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
row = sqlite3.connect(sys.argv[1]).execute("select text_value from preferences where key='save_xml'").fetchone()
print(ET.fromstring(row[0]).get("coins", "none") if row else "none")
PY
}

# The bot plays on (every level) and buys a pack after its fourth win.
"$game" --headless --autoplay --country US --lang en --data-dir "$data" --store-settings "$work/slow.xml" \
  --frames 2000000 >"$work/run1.txt" 2>&1 &
pid=$!
for _ in $(seq 1200); do
  [ -s "$pending" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
[ -s "$pending" ] || fail "the store never took the payment: $(tail -3 "$work/run1.txt")"
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
grep -q "ProcessPurchase" "$work/run1.txt" && fail "the purchase was delivered before the kill"
[ "$(wc -l <"$pending")" -eq 1 ] || fail "the store holds $(wc -l <"$pending") purchases, not 1"
coins=$(coins_of)

# Restart with a store that delivers but forgets the confirmation.
"$game" --headless --frames 300 --country US --lang en --data-dir "$data" --store-settings "$work/forgetful.xml" \
  >"$work/run2.txt" 2>&1 || fail "the restart failed"
grep -q "ProcessPurchase: PASS" "$work/run2.txt" || fail "the purchase was not delivered after the restart"
[ "$(coins_of)" = "$((coins + 1000))" ] || fail "after the restart the profile has $(coins_of) coins, not $((coins + 1000))"
[ -s "$pending" ] || fail "the forgetful store dropped the purchase"

# A third start: delivered again, paid no more, and now confirmed.
"$game" --headless --frames 300 --country US --lang en --data-dir "$data" >"$work/run3.txt" 2>&1 || fail "the third start failed"
grep -q "was credited before, not again" "$work/run3.txt" || fail "the second delivery was not recognised"
[ "$(coins_of)" = "$((coins + 1000))" ] || fail "after the second delivery the profile has $(coins_of) coins, not $((coins + 1000))"
[ ! -s "$pending" ] || fail "the confirmed purchase is still pending"

[ "$failures" -eq 0 ] && echo "purchase kill: paid once after a SIGKILL between payment and confirmation"
exit "$failures"
