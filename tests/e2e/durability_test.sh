#!/usr/bin/env bash
# The game's progress when the run is stopped, the data folder cannot be written or the disk
# is full, the way a player meets them:
#   - SIGTERM and SIGINT stop a headless run: the game saves and exits with 128 + the signal;
#   - a read-only data folder, and a read-only profile file in a writable folder: the healthy
#     profile is played from as it is, never moved aside, the player is told, and the run
#     fails naming the last save;
#   - on a 200 KB file system (a tmpfs; skipped with a reason where it cannot be mounted):
#     forty levels save without a fault; a disk that is full when the game starts and frees
#     up during the run loses nothing; on a disk that fills during the run and stays full the
#     file keeps every level the log reported as saved, and a save that fails is named.
#   durability_test.sh <path to lumbrix>
set -u
game=$1
work=$(mktemp -d)
chmod 755 "$work"
mnt="$work/small"
mounted=0
runner=
cleanup() {
  [ -n "$runner" ] && kill "$runner" 2>/dev/null && wait "$runner"
  # A killed game may hold the mount for a moment after it is reaped.
  if [ "$mounted" -eq 1 ]; then
    for _ in $(seq 1 50); do umount "$mnt" 2>/dev/null && break; sleep 0.1; done
  fi
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stored profile's max_level ("none" without a readable profile) and the integrity check.
profile() {
  python3 - "$1" <<'PY'
import sqlite3, sys, xml.etree.ElementTree as ET
try:
    db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
    ok = db.execute("pragma integrity_check").fetchone()[0]
    row = db.execute("select text_value from preferences where key='save_xml'").fetchone()
    flags = {f.get("name"): f.get("value") for f in ET.fromstring(row[0]).iter("flag")}
    print(flags.get("max_level", "none"), ok)
except Exception as e:
    print("none", "error:" + str(e).replace(" ", "_"))
PY
}
# The last max_level the game logged as saved; 0 when none.
last_saved() { sed -n 's/.*profile saved with max_level \([0-9]*\)$/\1/p' "$1" | tail -1 | grep . || echo 0; }
autoplay() {  # data dir, levels, log, extra arguments...
  local data=$1 levels=$2 log=$3
  shift 3
  "$game" --headless --autoplay --autoplay-levels "$levels" --lang en --data-dir "$data" "$@" >"$log" 2>&1
}
# Starts the bot in the background (runner: the game's pid) and waits until its log shows the
# pattern; false when the run ends first.
start_and_wait_for() {  # data dir, levels, log, pattern
  local data=$1 levels=$2 log=$3 pattern=$4
  "$game" --headless --autoplay --autoplay-levels "$levels" --lang en --data-dir "$data" >"$log" 2>&1 &
  runner=$!
  for _ in $(seq 1 1500); do
    grep -q "$pattern" "$log" 2>/dev/null && return 0
    kill -0 "$runner" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

# --- Stop signals ---------------------------------------------------------------------------
for signal in TERM INT; do
  data="$work/signal-$signal"
  log="$work/signal-$signal.txt"
  start_and_wait_for "$data" 0 "$log" "autoplay: play, level 4" ||
    fail "SIG$signal: the run did not reach level 4: $(tail -3 "$log")"
  kill "-$signal" "$runner"
  wait "$runner"
  rc=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$rc" -eq "$expected" ] || fail "SIG$signal: exit $rc, not $expected"
  grep -q "stopped by SIG$signal" "$log" || fail "SIG$signal: the stop is not logged"
  read -r level check < <(profile "$data/preferences.sqlite")
  [ "$check" = "ok" ] || fail "SIG$signal: the profile is broken: $check"
  [ "$level" != "none" ] && [ "$level" -ge "$(last_saved "$log")" ] ||
    fail "SIG$signal: max_level $level is behind the logged $(last_saved "$log")"
done

# --- A data folder or a profile file that cannot be written ----------------------------------
# Root may write anything: the game then runs as nobody, for whom the rights hold.
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for where in folder file; do
  data="$work/readonly-$where"
  autoplay "$data" 5 "$work/readonly-$where-first.txt" || fail "read-only $where: the first run failed"
  chmod -R a+rwX "$data"
  before=$(md5sum <"$data/preferences.sqlite")
  if [ "$where" = folder ]; then chmod 555 "$data"; else chmod 444 "$data/preferences.sqlite"; fi
  log="$work/readonly-$where.txt"
  "${as_player[@]}" "$game" --headless --autoplay --autoplay-levels 1 --lang en --data-dir "$data" >"$log" 2>&1
  rc=$?
  [ "$rc" -eq 1 ] || fail "read-only $where: exit $rc, not 1"
  grep -q "the last save failed" "$log" || fail "read-only $where: the failed save is not named"
  grep -q "autoplay: play, level 6" "$log" || fail "read-only $where: the profile was not played from: $(grep -m1 'play, level' "$log")"
  grep -q "The player is told that progress cannot be saved" "$log" || fail "read-only $where: the player is not told"
  [ "$(md5sum <"$data/preferences.sqlite")" = "$before" ] || fail "read-only $where: the profile file changed"
  ! ls "$data" | grep -q broken || fail "read-only $where: the healthy profile was moved aside"
  chmod 755 "$data"
done

# --- A small file system ---------------------------------------------------------------------
mkdir -p "$mnt"
if ! mount -t tmpfs -o size=200k tmpfs "$mnt" 2>"$work/mount.txt"; then
  echo "SKIP: the full-disk checks need a 200 KB tmpfs, which cannot be mounted here: $(head -1 "$work/mount.txt")"
else
  mounted=1
  chmod 777 "$mnt"
  # Forty levels on a 200 KB disk: every save fits.
  autoplay "$mnt/data" 40 "$work/small.txt" || fail "200 KB disk: the run failed: $(tail -3 "$work/small.txt")"
  ! grep -q "cannot save" "$work/small.txt" || fail "200 KB disk: $(grep -m1 'cannot save' "$work/small.txt")"
  read -r level check < <(profile "$mnt/data/preferences.sqlite")
  [ "$level" = "41" ] || fail "200 KB disk: max_level $level, not 41"

  # Full when the game starts; space returns while it plays: nothing is lost.
  dd if=/dev/zero of="$mnt/filler" bs=1k count=1000 2>/dev/null
  log="$work/full-then-free.txt"
  start_and_wait_for "$mnt/data" 20 "$log" "The player is told" ||
    fail "full disk: the player was not told: $(head -5 "$log")"
  rm -f "$mnt/filler"
  wait "$runner"
  rc=$?
  [ "$rc" -eq 0 ] || fail "full then free: exit $rc: $(tail -3 "$log")"
  grep -q "autoplay: play, level 41" "$log" || fail "full then free: the stored profile was not played from"
  grep -q "Progress is saved again" "$log" || fail "full then free: the notice never went away"
  read -r level check < <(profile "$mnt/data/preferences.sqlite")
  [ "$level" = "61" ] && [ "$check" = "ok" ] || fail "full then free: max_level $level ($check), not 61"

  # Fills during the run and stays full. The store reuses the room its files already hold, so
  # saving may go on; when it cannot, the run fails naming the save. Either way the file holds
  # every level the log reported as saved.
  log="$work/fills.txt"
  start_and_wait_for "$mnt/data" 10 "$log" "autoplay: play, level 63" ||
    fail "filling disk: the run did not reach level 63"
  dd if=/dev/zero of="$mnt/filler" bs=1k count=1000 2>/dev/null
  wait "$runner"
  rc=$?
  rm -f "$mnt/filler"
  read -r level check < <(profile "$mnt/data/preferences.sqlite")
  bot_level=$(sed -n 's/.*autoplay: won .*; max_level \([0-9]*\);.*/\1/p' "$log")
  if [ "$rc" -eq 0 ]; then
    [ "$level" = "$bot_level" ] || fail "filling disk: exit 0 but max_level $level, the bot ended at $bot_level"
  elif [ "$rc" -eq 1 ]; then
    grep -q "the last save failed" "$log" || fail "filling disk: the failed save is not named: $(tail -3 "$log")"
  else
    fail "filling disk: exit $rc: $(tail -3 "$log")"
  fi
  [ "$check" = "ok" ] && [ "$level" != "none" ] && [ "$level" -ge "$(last_saved "$log")" ] ||
    fail "filling disk: max_level $level ($check) is behind the logged $(last_saved "$log")"
fi

[ "$failures" -eq 0 ] && echo "durability: stop signals, read-only data, full disks"
exit "$failures"
