#!/usr/bin/env bash
# Two copies of the game on one data folder, the way a player meets it with two windows open:
# both bots play at once, each buys a coin pack (after its fourth win), both quit. Nothing
# either saved is lost: the stored coins are exactly the starting coins plus what each copy
# earned and spent itself, the highest level is the higher of the two, every pack is credited
# once, and a third start reads that profile.
#   two_copies_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

data="$work/data"
# A profile with coins enough that neither copy ever spends the shared balance below zero
# (the one case where a merge cannot keep both copies' sums).
start=100000
mkdir -p "$data"
python3 - "$data/preferences.sqlite" "$start" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("create table preferences (key text primary key not null, kind integer not null, text_value text, int_value integer)")
db.execute("insert into preferences values ('save_xml', 0, ?, null)",
           ('<?xml version="1.0" encoding="UTF-8"?><root coins="%s"><flags><flag name="max_level" value="1"/></flags></root>' % sys.argv[2],))
db.commit()
PY
run() {  # log, levels
  "$game" --headless --autoplay --autoplay-levels "$2" --lang en --data-dir "$data" --frames 200000 >"$1" 2>&1
}
# The second copy starts while the first plays its third level and has far fewer levels to
# play, so it runs within the first one's run: the first copy's later saves meet its saves.
run "$work/a.txt" 40 &
first=$!
for _ in $(seq 1 1500); do
  grep -q "autoplay: play, level 3" "$work/a.txt" 2>/dev/null && break
  kill -0 "$first" 2>/dev/null || break
  sleep 0.01
done
run "$work/b.txt" 8 &
second=$!
wait "$first" || fail "the first copy failed: $(tail -3 "$work/a.txt")"
wait "$second" || fail "the second copy failed: $(tail -3 "$work/b.txt")"

# What one copy changed itself: its coins at the end, less the coins it started with and less
# what it took in from the other copy's saves before then.
own_coins() {
  awk '/^profile: coins [0-9]+, max_level/ && !start { gsub(",", "", $3); start = $3 + 0 }
    /profile: merged the newer save of another copy/ && !done {
      for (i = 1; i < NF; ++i) if ($i == "coins") { if (!seen) { from = $(i + 1); seen = 1 } else to = $(i + 1) }
      gsub(",", "", from); gsub(",", "", to); merged += to - from; seen = 0 }
    /autoplay: won [0-9]+ levels/ { for (i = 1; i < NF; ++i) if ($i == "coins") end = $(i + 1); gsub(";", "", end); done = 1 }
    END { print end - start - merged }' "$1"
}
summary_value() { sed -n "s/.*autoplay: won .*; $2 \([0-9]*\);.*/\1/p" "$1"; }

for copy in a b; do
  grep -q "autoplay: won" "$work/$copy.txt" || fail "copy $copy did not finish its levels"
  grep -q "autoplay: pack bought" "$work/$copy.txt" || fail "copy $copy bought no pack"
done
merges=$(cat "$work/a.txt" "$work/b.txt" | grep -c "merged the newer save of another copy")
[ "$merges" -ge 1 ] || fail "neither copy ever found the other's save: the runs did not overlap"

own_a=$(own_coins "$work/a.txt")
own_b=$(own_coins "$work/b.txt")
level_a=$(summary_value "$work/a.txt" max_level)
level_b=$(summary_value "$work/b.txt" max_level)
read -r coins level credited < <(python3 - "$data/preferences.sqlite" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
root = ET.fromstring(db.execute("select text_value from preferences where key='save_xml'").fetchone()[0])
flags = {f.get("name"): f.get("value") for f in root.iter("flag")}
ids = [i for i in flags.get("credited_purchases", "").split(";") if i]
print(root.get("coins"), flags.get("max_level"), len(set(ids)))
PY
)
[ "$coins" -eq $((start + own_a + own_b)) ] ||
  fail "stored coins $coins, not $start + $own_a (first copy) + $own_b (second copy) = $((start + own_a + own_b))"
highest=$((level_a > level_b ? level_a : level_b))
[ "$level" -eq "$highest" ] || fail "stored max_level $level, not the higher of $level_a and $level_b"
[ "$credited" -eq 2 ] || fail "$credited packs credited in the stored profile, not 2"

# A third start sees that profile.
run "$work/c.txt" 1 || fail "the third start failed: $(tail -3 "$work/c.txt")"
grep -q "^profile: coins $coins, max_level $level," "$work/c.txt" ||
  fail "the third start read '$(grep -m1 "^profile: coins" "$work/c.txt")', not coins $coins and max_level $level"

if [ "$failures" -gt 0 ]; then
  for copy in a b; do
    echo "--- copy $copy:"
    grep "profile\|autoplay: won\|pack bought" "$work/$copy.txt" | head -40
  done
  exit 1
fi
echo "two copies: coins $coins = $start + $own_a + $own_b, max_level $level, $merges merges"
