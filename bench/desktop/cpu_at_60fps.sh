#!/usr/bin/env bash
# The desktop game's cost at its 60 fps cap: the real program under Xvfb with
# the renderer it chooses by itself (RENDERER, default auto), for SECONDS on
# the title, then on the full play scene (fifteen slots, ten cars racing) for
# SECONDS with the store closed and SECONDS with it open. Prints the renderer,
# the share of one core it used in each and its peak resident memory.
#   bench/desktop/cpu_at_60fps.sh BUILD_DIR [SECONDS] [RENDERER]
set -euo pipefail
build=$1
seconds=${2:-20}
renderer=${3:-auto}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME="$work/config" QUORVANE_ASSETS="$source/assets"
# Seeded at the clock of now: a save from long ago would open the play scene
# on the offline income panel instead of the board.
"$build/app/sim/quorvane-sim" --data-dir "$work/data" --start-clock "$(date +%Y-%m-%dT%H:%M:%S)" \
  script "$source/bench/desktop/full_scene_seed.qvs" >/dev/null
# No server answers here: the game only notes that the rank list is away.
"$build/app/desktop/quorvane" --renderer "$renderer" --data-dir "$work/data" --server-url http://127.0.0.1:9 \
  --quit-after $((3 * seconds + 30)) >"$work/game.log" 2>&1 &
pid=$!
sleep 6
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {  # measure WHAT: the share of a core over the next SECONDS
  local before after
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  awk -v used=$((after - before)) -v hz="$hz" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "CPU at the 60 fps cap, %s: %.1f %% of one core\n", what, 100 * used / hz / s }'
}
grep -m1 'drawing with' "$work/game.log" || true
measure "title"
# The title's start prompt has long come: a touch opens the play scene.
xdotool mousemove 270 820 sleep 0.1 click 1 sleep 2
measure "full scene"
xdotool mousemove 97 932 sleep 0.1 click 1 sleep 1
measure "full scene, store open"
grep -E 'VmHWM|VmRSS' "/proc/$pid/status"
kill -TERM "$pid"
wait "$pid" || true
