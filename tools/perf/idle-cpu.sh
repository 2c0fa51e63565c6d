#!/usr/bin/env bash
# Measures the processor time the game takes on one screen in a real window: starts the game
# on an X display (Xvfb) with a fresh profile, brings it to the screen asked for, waits for it
# to settle, then reads utime + stime of the game (all its threads) and of the X server from
# /proc/PID/stat over a window of seconds. Prints the share of one core.
#
# Usage: tools/perf/idle-cpu.sh SCREEN [build folder, default build-release]
#   SCREEN: consent  the privacy question of a first launch in a listed country, still
#           start    the start screen of a new player (the fox moves, the play button blinks)
#           options  the options dialog over the start screen, still
#           level    level 2 with nothing touched
#           drag     level 2 while the pointer spells a crossword word and a bonus word over
#                    the ring, again and again (trails, word flights, shakes)
# Environment: DISPLAY (an X server, e.g. Xvfb :15), WINDOW (default 540x960), SECONDS_MEASURED
# (default 10), SETTLE (seconds before measuring, default 5), LANG_GAME (default en).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
screen=${1:?usage: idle-cpu.sh consent|start|options|level|drag [build folder]}
build=$(cd "${2:-$root/build-release}" && pwd)
game="$build/apps/lumbrix"
window=${WINDOW:-540x960}
measured=${SECONDS_MEASURED:-10}
settle=${SETTLE:-5}
lang=${LANG_GAME:-en}
: "${DISPLAY:?set DISPLAY to an X server, e.g. Xvfb :15}"

data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

args=(--window "$window" --lang "$lang" --data-dir "$data" --resources "$root/resources")
case "$screen" in
  consent) args+=(--country DE) ;;
  start | options) args+=(--country US) ;;
  level | drag) args+=(--country US --level 2 --seed 7) ;;
  *)
    echo "unknown screen: $screen" >&2
    exit 2
    ;;
esac

"$game" "${args[@]}" >"$data/log.txt" 2>&1 &
pid=$!

width=${window%x*}
height=${window#*x}
# The game's window, found by its title once it is mapped.
wid=""
for _ in $(seq 50); do
  wid=$(xdotool search --pid "$pid" --name Lumbrix 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || {
  echo "the game's window did not appear" >&2
  cat "$data/log.txt" >&2
  exit 1
}
# Positions as shares of the window (the portrait canvas fills a 9:16 window).
at() { xdotool mousemove --window "$wid" "$(awk "BEGIN{print int($1*$width)}")" "$(awk "BEGIN{print int($2*$height)}")"; }
sleep 3
case "$screen" in
  options)
    at 0.92 0.05
    xdotool click 1
    ;;
esac
sleep "$settle"

# Level 2 with seed 7 puts W at the top of the ring, O bottom left, N bottom right. The pointer
# spells NOW (a crossword word: it flies into the grid, then shakes as already found) and OWN
# (a bonus word: it flies into the chest), one after the other, never WON, which would win.
spell() {
  local first=1
  for letter in "$@"; do
    case $letter in
      W) at 0.5 0.667 ;;
      O) at 0.315 0.849 ;;
      N) at 0.685 0.849 ;;
    esac
    if [ $first = 1 ]; then
      xdotool mousedown 1
      first=0
    fi
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.5
}
drag_loop() {
  while kill -0 "$pid" 2>/dev/null; do
    spell N O W
    spell O W N
  done
}
if [ "$screen" = drag ]; then
  drag_loop &
  dragger=$!
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
xserver=$(pgrep -f "Xvfb ${DISPLAY}( |$)" | head -1 || true)
hz=$(getconf CLK_TCK)
game0=$(ticks "$pid")
x0=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
start=$(date +%s.%N)
sleep "$measured"
game1=$(ticks "$pid")
x1=$([ -n "$xserver" ] && ticks "$xserver" || echo 0)
end=$(date +%s.%N)
[ "$screen" = drag ] && kill "$dragger" 2>/dev/null
awk -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v hz="$hz" -v t0="$start" -v t1="$end" -v s="$screen" \
  'BEGIN{w=t1-t0; printf "%s: game %.1f %% of a core, X server %.1f %% (over %.1f s)\n", s, 100*g/hz/w, 100*x/hz/w, w}'
