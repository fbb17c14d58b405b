#!/usr/bin/env bash
# What the game prints as it opens on a machine with a display but no GPU and
# no sound card: the renderer it chose by itself and why, and a single line
# for the missing audio device, none of the sound library's own.
#   startup_lines.sh BUILD_DIR SOURCE_DIR OUT_DIR
set -euo pipefail
build=$1
source=$2
out=$3
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
# Mesa's processor rasteriser stands for a machine without a GPU; an ALSA
# device that does not exist, for one without a sound card.
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=alsa AUDIODEV=quorvane-no-such-device
export XDG_CONFIG_HOME="$out/config" QUORVANE_ASSETS="$source/assets" LANG=C.UTF-8
"$build/app/desktop/quorvane" --data-dir "$out/data" --server-url http://127.0.0.1:9 --quit-after 2 \
  >"$out/game.log" 2>&1
cat "$out/game.log"
fail() { echo "FAIL: $1"; exit 1; }
grep -Eq '^drawing with the software renderer: (no graphics device|the OpenGL driver draws on the processor)' \
  "$out/game.log" ||
  fail "auto did not choose the software renderer over the processor's OpenGL"
[ "$(grep -c 'audio' "$out/game.log")" = 1 ] || fail "not exactly one line about the audio device"
grep -q 'ALSA lib' "$out/game.log" && fail "the sound library's own lines reached the player"
echo "PASS"
