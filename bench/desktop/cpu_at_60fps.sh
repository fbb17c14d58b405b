#!/usr/bin/env bash
# The desktop game's cost at its 60 fps cap: the real program under Xvfb with
# the software renderer, a lot of the first start with a car racing, for
# SECONDS after it has settled. Prints the share of one core it used and its
# peak resident memory.
#   bench/desktop/cpu_at_60fps.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-20}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
export XDG_CONFIG_HOME="$work/config" QUORVANE_ASSETS="$source/assets"
"$build/app/sim/quorvane-sim" --data-dir "$work/data" script "$source/tests/desktop/first_start_seed.qvs" >/dev/null
"$build/app/desktop/quorvane" --software --data-dir "$work/data" --quit-after $((seconds + 30)) >/dev/null 2>&1 &
pid=$!
sleep 5
xdotool mousemove 337 612 sleep 0.2 mousedown 1 sleep 0.2 mousemove 270 375 sleep 0.2 mouseup 1
sleep 2
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v used=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "CPU at the 60 fps cap: %.1f %% of one core\n", 100 * used / hz / s }'
grep -E 'VmHWM|VmRSS' "/proc/$pid/status"
kill -TERM "$pid"
wait "$pid" || true
