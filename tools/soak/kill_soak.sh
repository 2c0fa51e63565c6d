#!/usr/bin/env bash
# Kill soak (not part of CI): the autoplay bot plays on one profile and is killed with SIGKILL
# at a random moment, KILL_ROUNDS times, each run going on from what the last one saved;
# once with the data folder on an ordinary disk, once on a nearly full 200 KB tmpfs (skipped
# with a reason where it cannot be mounted). After every kill the profile must open, pass
# SQLite's integrity check, parse, never go back, and hold at least the max_level the game
# logged as saved ("profile saved with max_level N"). Exits non-zero when a check fails.
#
#   tools/soak/kill_soak.sh [path to lumbrix]     # default: build/apps/lumbrix
# Settings: KILL_ROUNDS (200), KILL_MAX_MS (longest time before a kill, 1200), KILL_FREE_KB
# (room left on the small disk, 52), KILL_KEEP (keep the logs' folder).
set -uo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$repo/build/apps/lumbrix}
rounds=${KILL_ROUNDS:-200}
max_ms=${KILL_MAX_MS:-1200}
free_kb=${KILL_FREE_KB:-52}
work=$(mktemp -d)
mnt="$work/small"
mounted=0
cleanup() {
  # A killed game may hold the mount for a moment after it is reaped.
  if [ "$mounted" -eq 1 ]; then
    for _ in $(seq 1 50); do umount "$mnt" 2>/dev/null && break; sleep 0.1; done
  fi
  if [ -n "${KILL_KEEP:-}" ]; then echo "logs in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# "max_level integrity" of the stored profile; "none error:..." when it cannot be read.
profile() {
  python3 - "$1" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
try:
    db = sqlite3.connect(sys.argv[1])
    ok = db.execute("pragma integrity_check").fetchone()[0]
    has_table = db.execute("select count(*) from sqlite_master where name='preferences'").fetchone()[0]
    row = db.execute("select text_value from preferences where key='save_xml'").fetchone() if has_table else None
    if row is None:
        print("1", ok)  # killed before the first save: a fresh profile
    else:
        flags = {f.get("name"): f.get("value") for f in ET.fromstring(row[0]).iter("flag")}
        print(flags.get("max_level", "none"), ok)
except Exception as e:
    print("none", "error:" + str(e).replace(" ", "_"))
PY
}

soak() {  # name, data dir
  local name=$1 data=$2
  local previous=${3:-1} lost=0 broken=0 behind=0 went_back=0 failed_saves=0
  for round in $(seq 1 "$rounds"); do
    local log="$work/$name-$round.txt"
    "$game" --headless --autoplay --autoplay-levels 0 --lang en --seed "$round" --data-dir "$data" >"$log" 2>&1 &
    local pid=$!
    local ms=$((RANDOM % max_ms + 10))
    sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    local logged
    logged=$(sed -n 's/.*profile saved with max_level \([0-9]*\)$/\1/p' "$log" | tail -1)
    failed_saves=$((failed_saves + $(grep -c "cannot save to" "$log")))
    read -r level check < <(profile "$data/preferences.sqlite")
    if [ "$check" != "ok" ]; then
      broken=$((broken + 1))
      fail "$name round $round: the profile is broken ($check)"
    elif [ "$level" = "none" ]; then
      lost=$((lost + 1))
      fail "$name round $round: the profile has no max_level"
    else
      [ "$level" -ge "${logged:-0}" ] || {
        behind=$((behind + 1))
        fail "$name round $round: max_level $level is behind the logged $logged"
      }
      [ "$level" -ge "$previous" ] || {
        went_back=$((went_back + 1))
        fail "$name round $round: max_level went back from $previous to $level"
      }
      previous=$level
    fi
    if ls "$data" | grep -q broken; then
      lost=$((lost + 1))
      fail "$name round $round: the profile was moved aside"
      break
    fi
  done
  echo "$name: $rounds kills; lost $lost, broken $broken, behind the log $behind, went back $went_back;" \
    "max_level at the end $previous; failed saves logged $failed_saves"
}

soak disk "$work/data"

mkdir -p "$mnt"
if ! mount -t tmpfs -o size=200k tmpfs "$mnt" 2>"$work/mount.txt"; then
  echo "SKIP: the nearly full disk needs a 200 KB tmpfs, which cannot be mounted here: $(head -1 "$work/mount.txt")"
else
  mounted=1
  # A profile that was saved while there was room, then all but free_kb of the disk filled.
  "$game" --headless --autoplay --autoplay-levels 3 --lang en --data-dir "$mnt/data" >"$work/nearly-full-0.txt" 2>&1 ||
    fail "the first run on the small disk failed"
  dd if=/dev/zero of="$mnt/filler" bs=1k count=$(($(df -k "$mnt" | awk 'NR == 2 { print $4 }') - free_kb)) 2>/dev/null
  echo "nearly full disk: $(df -k "$mnt" | awk 'NR == 2 { print $4 }') KB free"
  soak nearly-full "$mnt/data" 4
fi
exit "$failures"
