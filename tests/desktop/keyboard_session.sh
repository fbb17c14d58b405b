#!/usr/bin/env bash
# The desktop game played by keyboard alone under Xvfb: past the title with
# Tab and Enter, a car bought with the quick-buy key, the keys' help (F1),
# then the settings panel (F2): the effects volume turned down and the save
# exported, both checked in the files they reach; then the rank-list server
# typed in and the language turned to Korean, which the game takes at once:
# its captions in Korean, the save in Korean, the rank list asked of the new
# server. Screenshots stay in OUT_DIR.
#   keyboard_session.sh BUILD_DIR SOURCE_DIR OUT_DIR
set -euo pipefail
build=$1
source=$2
out=$3
for tool in Xvfb xdotool import compare python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out/data" "$out/home"
# shellcheck source=tests/desktop/virtual_display.sh
source "$source/tests/desktop/virtual_display.sh"
export XDG_CONFIG_HOME="$out/config" HOME="$out/home" QUORVANE_ASSETS="$source/assets" LANG=C.UTF-8
# The rank-list server that the panel sets: it only logs what it is asked.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work" "$port" >"$out/server.log" 2>&1 &
pids+=("$!")
# A finished tutorial, so that the board takes the keys at once.
"$build/app/sim/quorvane-sim" --data-dir "$out/data" script "$source/tests/desktop/tutorial_done.qvs" >/dev/null
"$build/app/desktop/quorvane" --software --data-dir "$out/data" --server-url http://127.0.0.1:9 --quit-after 90 \
  >"$out/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
fail() { echo "FAIL: $1"; cat "$out/game.log"; exit 1; }
cars() { "$build/app/save/quorvane-save" import --data-dir "$work" "$out/data/mg.bin" | sed -E 's/.*cars ([0-9]+).*/\1/;q'; }
key() { xdotool key --delay 120 "$@"; sleep 0.4; }

sleep 6  # the window is up
# The title has two buttons: the camera's at the top and, last in reading
# order, the whole screen's start touch, which takes a touch once its prompt
# has come (a busy machine may bring it late). On the board the ring's
# button is gone and Enter reaches nothing.
key shift+Tab
for _ in 1 2 3; do key Return; sleep 1; done
before=$(cars)
key q
sleep 1
key Tab
import -window root "$out/board.png"
key F1
import -window root "$out/help.png"
key Escape
key F2
key Down Left
import -window root "$out/settings.png"
for _ in $(seq 7); do key Down; done
key Return
import -window root "$out/exported.png"
for _ in $(seq 5); do key Up; done
key Return
xdotool key --delay 30 $(printf 'BackSpace %.0s' $(seq 30))
xdotool type --delay 60 "http://127.0.0.1:$port"
key Return
# Automatic is English here (LANG=C.UTF-8): English is no change, Korean is.
key Up Right Right
sleep 1
import -window root "$out/settings_korean.png"
key Escape
import -window root "$out/board_korean.png"
# The rank list, and a name registered there: the name goes to the new
# server. The name's field and its button take a pointer, not the ring.
key r
sleep 1
import -window root "$out/rank_korean.png"
key Tab Return
xdotool mousemove 270 480 click 1 sleep 0.4 type --delay 60 "Kim"
xdotool mousemove 270 576 click 1 sleep 1.5
"$build/app/save/quorvane-save" dump "$out/data/mg.bin" >"$out/save_korean.json"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not close cleanly"
after=$(cars)
[ "$after" -gt "$before" ] || fail "the quick-buy key bought no car ($before, then $after)"
grep -q '^effects_volume = 90$' "$out/config/quorvane/settings.ini" || fail "the panel did not keep the effects volume"
ls "$out/home"/quorvane-save-*.bin >/dev/null 2>&1 || fail "the panel exported no save"
"$build/app/save/quorvane-save" check "$(ls "$out/home"/quorvane-save-*.bin | head -1)" >/dev/null ||
  fail "the exported save does not check"
grep -q '^language = ko$' "$out/config/quorvane/settings.ini" || fail "the panel did not keep the language"
grep -q '"m_eLanguageOption": 23' "$out/save_korean.json" || fail "the save did not take Korean at once"
# The same board, its captions now in Korean: the screens differ where words are.
difference=$(compare -metric AE -fuzz 10% "$out/board.png" "$out/board_korean.png" null: 2>&1 || true)
[ "${difference%% *}" -gt 2000 ] || fail "the board looks the same in Korean ($difference pixels differ)"
grep -q 'GET /quorvane/updateName.php' "$out/server.log" || fail "the name did not go to the server the panel set"
echo "PASS"
