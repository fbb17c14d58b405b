#!/usr/bin/env bash
# The desktop game as a person plays it, under Xvfb with SDL's x11 driver and
# the software renderer: real pointer input through xdotool, a screenshot at
# each step compared with a small reference within a tolerance.
#
#   xvfb_session.sh draws BUILD_DIR SOURCE_DIR OUT_DIR
#       the window opens and draws within a few seconds, then closes cleanly
#   xvfb_session.sh title BUILD_DIR SOURCE_DIR OUT_DIR
#       the game opens on the title over the race; the start prompt comes
#       after 3 s and blinks, and a touch anywhere starts play
#   xvfb_session.sh first-start BUILD_DIR SOURCE_DIR OUT_DIR
#       buy a car, merge two, send the new one onto the track, see its lap's
#       income over it and its coins fly to the counter, buy in the
#       store, open its box by a tap, close mid-drag; the save left behind
#       loads, in the checker and in the game, where a box opens by itself
#       (the lot is seeded with the tutorial done; see the tutorial mode)
#   xvfb_session.sh race-views BUILD_DIR SOURCE_DIR OUT_DIR
#       with three cars on the track the camera button shows the free view,
#       which cuts to another view, then the back view, which moves with its
#       car, then the game camera again; the cuts are random, so these
#       screenshots are judged by their colours and how they differ
#   xvfb_session.sh tutorial BUILD_DIR SOURCE_DIR OUT_DIR
#       a new player plays the whole tutorial by touch, once in English and
#       once in Korean, with a screenshot of each kind of step (the guide's
#       bubble, a press on the ring, a drag, the box, the store, a race
#       camera, turbo, the top bar's remarks) and of the board after it
#   xvfb_session.sh offline BUILD_DIR SOURCE_DIR OUT_DIR
#       thirty hours away with cars on the track: the offline panel, in
#       English and in Korean, says how long and that the 20-hour cap cut
#       it; its single pay-out reaches the save; then free gold, ready on
#       the new account, pays through the desktop's advert and counts again
#   xvfb_session.sh quests BUILD_DIR SOURCE_DIR OUT_DIR
#       with a reward waiting, the quest button's notice blinks; the panel
#       shows its daily and achievement rows, a claim pays and is saved;
#       once in English and once in Korean
#   xvfb_session.sh helicopter BUILD_DIR SOURCE_DIR OUT_DIR
#       from car level 4 a helicopter comes over the board; found on the
#       screen by its yellow cabin, it is tapped where it flies, its bonus
#       panel opens and 3 gems pay its four boxes into the free slots; in
#       English and in Korean
#   xvfb_session.sh modes BUILD_DIR SOURCE_DIR OUT_DIR
#       on 20 December: the snow mode's button, the snow course with its
#       falling snow, the event button, the Christmas event's join message,
#       its decorated course with blinking lights and its reward panel, then
#       the event's panels for a Korean player; judged by how they differ
#       from the normal course and each other
#   xvfb_session.sh scroll BUILD_DIR SOURCE_DIR OUT_DIR
#       the store's car list under the wheel (turned towards the person it
#       moves on down the list, turned away back up), a drag on a row's
#       name, and a fling that goes on after the lift and then stops; each
#       judged by how far a band of the list moved between screenshots
#
# UPDATE_REFERENCES=1 writes the references instead of comparing. A step is
# one function below and a name in the step list.
set -euo pipefail

mode=$1
build=$2
source=$3
out=$4
game="$build/app/desktop/quorvane"
sim="$build/app/sim/quorvane-sim"
checker="$build/app/save/quorvane-save"
references="$source/tests/desktop/reference"
# Root-mean-square difference of the downscaled screenshots, 0 to 1.
tolerance=0.08

for tool in Xvfb xdotool convert compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

rm -rf "$out"
mkdir -p "$out/data" "$out/config"
# shellcheck source=tests/desktop/virtual_display.sh
source "$source/tests/desktop/virtual_display.sh"
export SDL_FRAMEBUFFER_ACCELERATION=0
export XDG_CONFIG_HOME="$out/config" QUORVANE_ASSETS="$source/assets" LANG=C.UTF-8

shot() {  # shot NAME: the screen now, kept in OUT_DIR
  import -window root "$out/$1.png"
}

# The game has drawn once the screen shows more than a handful of colours.
wait_for_drawing() {
  for _ in $(seq 100); do
    shot waiting
    if [ "$(identify -format %k "$out/waiting.png")" -gt 200 ]; then rm -f "$out/waiting.png"; return 0; fi
    sleep 0.2
  done
  echo "FAIL: the window did not draw"; return 1
}

compare_with_reference() {  # compare_with_reference NAME
  local small="$out/$1.small.png"
  convert "$out/$1.png" -resize 135x240\! "$small"
  if [ "${UPDATE_REFERENCES:-0}" = 1 ]; then cp "$small" "$references/$1.png"; return 0; fi
  local report difference
  # compare exits 1 whenever the pictures differ at all; the figure decides.
  report=$(compare -metric RMSE "$small" "$references/$1.png" null: 2>&1 || true)
  difference=$(sed -E 's/.*\((.*)\).*/\1/' <<<"$report")
  echo "$1: difference $difference (tolerance $tolerance)"
  awk -v d="$difference" -v t="$tolerance" 'BEGIN { exit !(d <= t) }' || { echo "FAIL: $1 differs"; return 1; }
}

# drag FROM_X FROM_Y TO_X TO_Y: a finger's press, travel and lift.
drag() {
  xdotool mousemove "$1" "$2" sleep 0.15 mousedown 1 sleep 0.2
  for step in 1 2 3 4 5 6; do
    xdotool mousemove $(( $1 + ($3 - $1) * step / 6 )) $(( $2 + ($4 - $2) * step / 6 )) sleep 0.05
  done
  xdotool sleep 0.15 mouseup 1 sleep 0.3
}

launch_game() {  # launch_game [OPTION...]: the game on OUT_DIR/data, on its title
  "$game" --software --data-dir "$out/data" --quit-after "${quit_after:-90}" "$@" >"$out/game.log" 2>&1 &
  game_pid=$!
  pids+=("$game_pid")
  wait_for_drawing
}

# The game opens on the title, which takes a touch once its prompt has come.
pass_title() {
  sleep 3.5
  tap "${title_touch[@]}"
}

start_game() {  # start_game [OPTION...]: the game launched and past its title
  launch_game "$@"
  pass_title
  sleep 1  # past the first checks of the frame loop (the level shows after 0.35 s)
}

# SIGTERM is the window manager's close: SDL turns it into a quit, and the
# game leaves by its pause path.
close_game() {
  kill -TERM "$game_pid"
  local code=0
  wait "$game_pid" || code=$?
  [ "$code" = 0 ] || { echo "FAIL: the game exited with $code"; cat "$out/game.log"; return 1; }
}

# Slots of a four-slot lot, the start zone and the bottom bar's buttons, and
# the store's first row and its close, in window pixels.
slot1=(202 612) slot2=(337 612) start_zone=(270 375)
quick_buy=(300 932) store_open=(97 932) store_first_row=(440 200)

# Anywhere on the title; on the board that follows, between the lot and the
# bottom bar, where nothing takes the lift.
title_touch=(270 820)

tap() {  # tap X Y: a finger's press and lift
  xdotool mousemove "$1" "$2" sleep 0.1 click 1
}

step() {  # step NAME: a screenshot of the screen now, compared with its reference
  shot "$1"
  compare_with_reference "$1"
}

step_start() { step 01_start; }
step_quick_buy() {
  tap "${quick_buy[@]}"
  sleep 1.2  # past the buying spark
  step 02_bought
}
step_merge() {
  drag "${slot1[@]}" "${slot2[@]}"
  sleep 2.5
  step 03_merged
}
# The new model's panel closes by Esc, as the top panel always does.
step_close_panel() {
  xdotool mousemove 270 900 sleep 0.1 key Escape sleep 0.6
  step 04_panel_closed
}
step_race() {
  drag "${slot2[@]}" "${start_zone[@]}"
  sleep 3
  step 05_racing
}
# gold_gained NAME BASE: how many pixels of the course and the top bar in
# NAME have the gold of a coin that BASE lacked there.
gold_gained() {
  local name
  for name in "$1" "$2"; do
    convert "$out/$name.png" -crop 540x400+0+0 +repage -fuzz 12% -fill white -opaque '#FFD54A' \
      -fill black +opaque white "$work/$name.gold.png"
  done
  convert "$work/$1.gold.png" "$work/$2.gold.png" -compose minus_src -composite -format '%[fx:round(mean*w*h)]' info:
}
# The car's first lap ends with its income over it and coins flying to the
# counter: watched for in screenshots until they show.
step_lap_income() {
  local i gained
  for i in $(seq 150); do
    shot 05b_lap_income
    gained=$(gold_gained 05b_lap_income 05_racing)
    [ "$gained" -gt 500 ] && break
    sleep 0.1
  done
  echo "05b_lap_income: $gained pixels of flying gold"
  [ "$gained" -gt 500 ] || { echo "FAIL: no coins flew at the end of the lap"; return 1; }
}
step_store() {
  tap "${store_open[@]}"
  sleep 0.8
  step 06_store
}
# A car bought in the store comes in a box that falls into a free slot.
step_store_buy() {
  tap "${store_first_row[@]}"
  sleep 0.8
  step 07_store_bought
  xdotool key Escape sleep 1.2
  step 08_box_landed
}
# A tap opens the landed box before its wait runs out.
step_open_box_by_tap() {
  tap "${slot1[@]}"
  sleep 1.2  # past the opening puff
  step 09_box_opened
}
step_close_mid_drag() {
  xdotool mousemove "${slot2[@]}" sleep 0.1 mousedown 1 sleep 0.2 mousemove 300 500 sleep 0.2
  close_game
  xdotool mouseup 1 || true
  "$checker" check "$out/data/mg.bin" || { echo "FAIL: the save left by the close does not load"; return 1; }
}
# The game comes back from the save the close left, with the tutorial done:
# a bought box opens by itself after its shaking.
step_box_opens_by_itself() {
  "$sim" --data-dir "$out/data" script "$source/tests/desktop/tutorial_done.qvs" >/dev/null
  start_game
  step 10_reloaded
  tap "${store_open[@]}"
  sleep 0.8
  tap "${store_first_row[@]}"
  sleep 0.5
  xdotool key Escape sleep 7
  step 11_box_opened_by_itself
  close_game
}

camera_button=(60 165)

# prompt_shown NAME: the band of the start prompt in screenshot NAME holds
# its light letters.
prompt_shown() {
  convert "$out/$1.png" -crop 540x70+0+730 +repage -threshold 90% -format '%[fx:mean]' info:
}
step_title_waits() {
  sleep 0.5
  shot 30_title
  local colours
  colours=$(identify -format %k "$out/30_title.png")
  echo "30_title: $colours colours, prompt $(prompt_shown 30_title)"
  [ "$colours" -gt 200 ] || { echo "FAIL: the title shows too little"; return 1; }
}
# Within a few looks a blinking prompt is caught both shown and hidden.
step_title_prompt() {
  sleep 3
  local seen_on=0 seen_off=0 i
  for i in $(seq 12); do
    shot 31_title_prompt
    if awk -v m="$(prompt_shown 31_title_prompt)" 'BEGIN { exit !(m > 0.02) }'; then
      seen_on=1
      cp "$out/31_title_prompt.png" "$out/31_title_prompt_on.png"
    else
      seen_off=1
    fi
    [ "$seen_on$seen_off" = 11 ] && break
    sleep 0.2
  done
  echo "31_title_prompt: shown $seen_on, hidden $seen_off"
  [ "$seen_on$seen_off" = 11 ] || { echo "FAIL: the start prompt does not blink"; return 1; }
}
step_title_touch() {
  tap "${title_touch[@]}"
  sleep 1.5
  step 01_start
}

# differs A B: the root-mean-square difference of two screenshots, 0 to 1.
differs() {
  compare -metric RMSE "$out/$1.png" "$out/$2.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/' || true
}
# expect_view NAME OTHER: NAME has drawn a full view and is not OTHER.
expect_view() {
  local colours difference
  colours=$(identify -format %k "$out/$1.png")
  difference=$(differs "$1" "$2")
  echo "$1: $colours colours, difference from $2 $difference"
  [ "$colours" -gt 200 ] || { echo "FAIL: $1 shows too little"; return 1; }
  awk -v d="$difference" 'BEGIN { exit !(d > 0.05) }' || { echo "FAIL: $1 looks like $2"; return 1; }
}

step_free_view() {
  tap "${camera_button[@]}"
  sleep 1.5
  shot 21_free_view
  expect_view 21_free_view 20_game_view
}
step_free_view_cut() {
  sleep 5.5
  shot 22_free_view_cut
  expect_view 22_free_view_cut 20_game_view
}
step_back_view() {
  tap "${camera_button[@]}"
  sleep 1.5
  shot 23_back_view
  expect_view 23_back_view 21_free_view
  sleep 2
  shot 24_back_view_later
  expect_view 24_back_view_later 20_game_view
}
step_game_view_again() {
  tap "${camera_button[@]}"
  sleep 1.5
  shot 25_game_view_again
  expect_view 25_game_view_again 24_back_view_later
}

# The tutorial's steps by touch, in window pixels of the controls the ring
# sits on. A touch anywhere moves the guide's bubble on.
item_tab=(397 90) item_first_buy=(440 200) store_close=(270 870)
turbo_open=(469 934) turbo_add=(168 562) bubble=(270 300)

# expect_drawn NAME OTHER: NAME shows a full screen that is not OTHER's.
expect_drawn() {
  shot "$1"
  expect_view "$1" "$2"
}
talk() {  # talk SECONDS: a touch on the bubble, then time for what follows
  tap "${bubble[@]}"
  sleep "$1"
}

play_tutorial() {  # play_tutorial LANGUAGE: a new player's whole tutorial
  local l=$1
  rm -rf "$out/data"
  mkdir -p "$out/data"
  start_game --language "$l"
  shot "${l}_01_talk"
  talk 1.5
  expect_drawn "${l}_02_press" "${l}_01_talk"
  tap "${quick_buy[@]}"
  sleep 0.6
  tap "${quick_buy[@]}"
  sleep 1.2
  expect_drawn "${l}_03_drag" "${l}_02_press"
  drag "${slot2[@]}" "${slot1[@]}"
  sleep 2.5
  xdotool mousemove 270 900 sleep 0.1 key Escape sleep 0.6
  drag "${slot1[@]}" "${start_zone[@]}"
  sleep 2
  expect_drawn "${l}_04_box" "${l}_03_drag"
  tap "${slot2[@]}"
  sleep 1.2
  tap "${slot1[@]}"
  sleep 0.6
  drag "${slot2[@]}" "${slot1[@]}"
  sleep 2.5
  xdotool mousemove 270 900 sleep 0.1 key Escape sleep 0.6
  drag "${slot1[@]}" "${start_zone[@]}"
  sleep 1.5
  expect_drawn "${l}_05_guide_back" "${l}_04_box"
  talk 1.2
  talk 1.5
  tap "${store_open[@]}"
  sleep 0.8
  tap "${item_tab[@]}"
  sleep 0.6
  expect_drawn "${l}_06_store" "${l}_05_guide_back"
  tap "${item_first_buy[@]}"
  sleep 0.6
  tap "${store_close[@]}"
  sleep 1.5
  talk 1.5
  tap "${camera_button[@]}"
  sleep 1.5
  expect_drawn "${l}_07_camera" "${l}_06_store"
  talk 1.5
  tap "${camera_button[@]}"
  sleep 1.5
  talk 1.5
  tap "${camera_button[@]}"
  sleep 0.8
  tap "${turbo_open[@]}"
  sleep 0.8
  expect_drawn "${l}_08_turbo" "${l}_07_camera"
  tap "${turbo_add[@]}"
  sleep 5
  talk 1.2
  expect_drawn "${l}_09_top_bar" "${l}_08_turbo"
  talk 1.2
  talk 1.2
  talk 1.5
  expect_drawn "${l}_10_done" "${l}_09_top_bar"
  close_game
  local saved
  saved=$("$checker" dump "$out/data/mg.bin")
  grep -q '"m_bTutorial": true' <<<"$saved" || { echo "FAIL: the $l tutorial did not reach its saved end"; return 1; }
}

# The turbo panel's advert through the desktop's own advert: it covers the
# game with its countdown, then offers its close button, and closing a
# watched one pays the five minutes of turbo.
turbo_advert=(372 562) advert_close=(270 835)
watch_turbo_advert() {
  "$sim" --data-dir "$out/data" script "$source/tests/desktop/first_start_seed.qvs" >/dev/null
  start_game
  tap "${turbo_open[@]}"
  sleep 1.5
  shot 39_turbo_panel
  tap "${turbo_advert[@]}"
  sleep 1
  expect_drawn 40_advert_countdown 39_turbo_panel
  sleep 5.5
  expect_drawn 41_advert_close 40_advert_countdown
  tap "${advert_close[@]}"
  sleep 1.5
  expect_drawn 42_advert_paid 41_advert_close
  close_game
  local saved turbo
  saved=$("$checker" dump "$out/data/mg.bin")
  turbo=$(grep -o '"m_fTurboTime": [0-9.]*' <<<"$saved" | head -1 | grep -o '[0-9.]*$')
  awk -v t="${turbo:-0}" 'BEGIN { exit !(t > 250) }' || { echo "FAIL: the watched advert paid no turbo (bank ${turbo:-none})"; return 1; }
  echo "advert watched and paid: turbo bank ${turbo} s"
}

# A seed played with the device clock SECONDS_AGO back from now, so that the
# window, started now, finds its save that long ago.
seed_at() {  # seed_at SEED SECONDS_AGO [LANGUAGE]
  { echo "clock $(date -d "-$2 seconds" +%Y-%m-%dT%H:%M:%S)"; cat "$1"; } >"$work/seed.qvs"
  "$sim" --data-dir "$out/data" --language "${3:-en}" script "$work/seed.qvs" >/dev/null
}

# The offline panel's buttons, the free gold button and the message box's OK.
offline_collect=(386 668) free_gold=(480 232) message_ok=(270 585)
offline_panel() {  # offline_panel LANGUAGE: the panel after thirty hours away, and its pay-out
  rm -rf "$out/data"
  mkdir -p "$out/data"
  seed_at "$source/tests/desktop/race_views_seed.qvs" 108000 "$1"
  start_game --language "$1"
  sleep 1
  shot "50_offline_panel_$1"
  tap "${offline_collect[@]}"
  sleep 1.5
  expect_drawn "51_offline_paid_$1" "50_offline_panel_$1"
}
free_gold_advert() {
  tap "${free_gold[@]}"
  sleep 1
  expect_drawn 52_free_gold_advert 51_offline_paid_en
  sleep 5.5
  tap "${advert_close[@]}"
  sleep 1.5
  expect_drawn 53_free_gold_paid 52_free_gold_advert
  tap "${message_ok[@]}"
  sleep 0.5
  tap "${free_gold[@]}"
  sleep 0.5
  shot 54_free_gold_countdown
}
saved_gold() {  # the gold of the normal mode in the save left behind
  "$checker" dump "$out/data/mg.bin" | grep -o '"m_strGold": "[^"]*"' | head -1 | grep -o '"[^"]*"$' | tr -d '"' |
    base64 -d
}

# The quest button under the free gems button, its notice at its corner, and
# the claim button of the first achievement's row.
quest_button=(480 366) quest_first_claim=(461 480)
# badge_shown NAME: the share of the notice's corner in screenshot NAME that
# is its red.
badge_shown() {
  convert "$out/$1.png" -crop 20x20+511+335 +repage -fx 'r > 0.75 && g < 0.45 ? 1 : 0' -format '%[fx:mean]' info:
}
claim_quest() {  # claim_quest LANGUAGE: the notice, the panel, a claim
  local l=$1 seen_on=0 seen_off=0 i saved
  rm -rf "$out/data"
  mkdir -p "$out/data"
  # Seeded at today's local time, so that the game's start keeps the day's
  # quests, for a player of the language.
  "$sim" --data-dir "$out/data" --start-clock "$(date +%Y-%m-%dT%H:%M:%S)" --language "$l" \
    script "$source/tests/desktop/quests_seed.qvs" >/dev/null
  start_game --language "$l"
  sleep 2
  for i in $(seq 12); do
    shot "${l}_50_board"
    if awk -v m="$(badge_shown "${l}_50_board")" 'BEGIN { exit !(m > 0.2) }'; then
      seen_on=1
      cp "$out/${l}_50_board.png" "$out/${l}_50_notice_on.png"
    else
      seen_off=1
    fi
    [ "$seen_on$seen_off" = 11 ] && break
    sleep 0.15
  done
  echo "${l}_50_board: notice shown $seen_on, hidden $seen_off"
  [ "$seen_on$seen_off" = 11 ] || { echo "FAIL: the quest notice does not blink"; return 1; }
  tap "${quest_button[@]}"
  sleep 0.8
  expect_drawn "${l}_51_quest_panel" "${l}_50_board"
  tap "${quest_first_claim[@]}"
  sleep 0.8
  expect_drawn "${l}_52_quest_claimed" "${l}_51_quest_panel"
  tap "${message_ok[@]}"
  sleep 0.6
  expect_drawn "${l}_53_quest_claimed_row" "${l}_52_quest_claimed"
  close_game
  saved=$("$checker" dump "$out/data/mg.bin")
  grep -q '"m_bAcquired": true' <<<"$saved" || { echo "FAIL: the $l claim is not in the save"; return 1; }
}

# The helicopter's cabin in screenshot NAME: "X Y", the centre of the
# largest patch of its pure yellow over the middle of the screen, where it
# flies, that is at least as tall and as wide as a cabin; nothing without
# one. White is set aside first, as the fuzz would take it with the yellow.
find_helicopter() {
  convert "$out/$1.png" -crop 540x660+0+150 +repage -fuzz 10% -fill black -opaque white \
    -fill white -opaque '#FAD614' -fill black +opaque white -colorspace gray \
    -define connected-components:verbose=true -define connected-components:area-threshold=100 \
    -connected-components 8 null: 2>/dev/null |
    awk '$NF ~ /255|white/ { split($2, g, /[x+]/); if (g[1] >= 14 && g[2] >= 14 && $4 > best) {
           best = $4; split($3, c, ","); x = c[1]; y = c[2] + 150 } }
         END { if (best > 0) printf "%d %d\n", x, y }'
}
heli_gems=(169 570)
# The bonus panel's blue plate, where the board shows grey, grass or track.
panel_shown() {
  shot "$1"
  convert "$out/$1.png" -format '%[fx:p{120,480}.b - p{120,480}.r > 0.15 ? 1 : 0]' info:
}
# The helicopter moves some 140 pixels a second, more than half its size in
# the time a screenshot takes: two sightings give its speed, and the tap
# leads it by the time since the last one.
tap_helicopter() {  # tap_helicopter NAME: true once its bonus panel shows
  local t1 x1 y1 t2 x2 y2 lead attempt
  for attempt in $(seq 30); do
    shot "$1"; t1=$(date +%s.%N); read -r x1 y1 <<<"$(find_helicopter "$1")" || true
    shot "$1"; t2=$(date +%s.%N); read -r x2 y2 <<<"$(find_helicopter "$1")" || true
    if [ -n "${x1:-}" ] && [ -n "${x2:-}" ]; then
      lead=$(awk -v a="$t1" -v b="$t2" -v n="$(date +%s.%N)" 'BEGIN { print (n - b + 0.05) / (b - a) }')
      xdotool mousemove "$(awk -v p="$x1" -v q="$x2" -v l="$lead" 'BEGIN { printf "%d", q + (q - p) * l }')" \
        "$(awk -v p="$y1" -v q="$y2" -v l="$lead" 'BEGIN { printf "%d", q + (q - p) * l }')" click 1
      sleep 0.4
      if [ "$(panel_shown "$1")" = 1 ]; then echo "$1: tapped on attempt $attempt"; return 0; fi
    fi
    sleep 0.3
  done
  return 1
}
meet_helicopter() {  # meet_helicopter LANGUAGE: from the seeded lot to the landed boxes
  local l=$1 at="" i
  rm -rf "$out/data"
  mkdir -p "$out/data"
  # Seeded at the clock of now, so that the game finds no time away to pay
  # for; the language is the account's, chosen when it is made.
  seed_at "$source/tests/desktop/helicopter_seed.qvs" 0 "$l"
  quit_after=150 start_game --language "$l"
  # The first comes 50 s into play and stays up to 30 s.
  sleep 48
  for i in $(seq 40); do
    shot "${l}_50_helicopter"
    at=$(find_helicopter "${l}_50_helicopter")
    [ -n "$at" ] && break
    sleep 0.5
  done
  [ -n "$at" ] || { echo "FAIL: no helicopter came"; return 1; }
  echo "${l}_50_helicopter: the helicopter at $at"
  tap_helicopter "${l}_51_bonus_panel" || { echo "FAIL: the $l helicopter could not be tapped"; return 1; }
  tap "${heli_gems[@]}"
  sleep 1.5
  expect_drawn "${l}_52_boxes_landed" "${l}_51_bonus_panel"
  close_game
  local saved
  saved=$("$checker" dump "$out/data/mg.bin")
  [ "$(grep -c '"m_nBoxType": 1' <<<"$saved")" -ge 4 ] || { echo "FAIL: the $l bonus did not land four special boxes"; return 1; }
}

# The mode column at the board's right, the event panels' buttons.
mode_button=(480 434) event_button=(480 497) event_reward=(480 497) event_join=(270 615)
event_continue=(375 615)

# change_mode X Y: a press of a mode button, which plays the interstitial
# the scene has loaded; once it is closed the change follows a second later.
change_mode() {
  tap "$1" "$2"
  sleep 5.5
  tap "${advert_close[@]}"
  sleep 2.5
}

# The seed's save is made at the clock the game then starts from, so that the
# game finds no time away to pay for.
modes_clock=2026-12-20T10:00:00
play_modes() {
  "$sim" --start-clock "$modes_clock" --data-dir "$out/data" script "$source/tests/desktop/modes_seed.qvs" >/dev/null
  start_game --clock "$modes_clock"
  sleep 1
  shot 50_normal
  change_mode "${mode_button[@]}"
  expect_drawn 51_snow 50_normal
  sleep 0.8
  shot 52_snow_later  # the flakes have moved on
  change_mode "${event_button[@]}"
  expect_drawn 53_xmas_message 51_snow
  tap "${event_join[@]}"
  sleep 1
  expect_drawn 54_xmas 53_xmas_message
  sleep 0.7
  shot 55_xmas_lights  # the other set of lights
  tap "${event_reward[@]}"
  sleep 0.5
  expect_drawn 56_xmas_reward 54_xmas
  tap "${event_continue[@]}"
  close_game
  local saved
  saved=$("$checker" dump "$out/data/mg.bin")
  grep -q '"m_bChristmas": true' <<<"$saved" || { echo "FAIL: the joined event was not saved"; return 1; }
  # The same event for a Korean player: the message, then the reward panel.
  rm -rf "$out/data"
  mkdir -p "$out/data"
  "$sim" --language ko --start-clock "$modes_clock" --data-dir "$out/data" script "$source/tests/desktop/modes_seed.qvs" >/dev/null
  start_game --clock "$modes_clock"
  change_mode "${event_button[@]}"
  expect_drawn 57_ko_xmas_message 50_normal
  tap "${event_join[@]}"
  sleep 1
  tap "${event_reward[@]}"
  sleep 0.5
  expect_drawn 58_ko_xmas_reward 56_xmas_reward
  close_game
  echo "modes shown: snow, the Christmas event joined, in English and Korean; screenshots in $out"
}

# A band of the store's list where its cars are (six in paints of their
# own, from the scroll seed), 100 pixels tall from y 300, is looked for in
# another screenshot; shift_of BEFORE AFTER prints how many pixels it moved
# (negative: up), within 240 either way, by the closest match.
band=(200 100 30 300) reach=240
shift_of() {
  convert "$out/$1.png" -crop "${band[0]}x${band[1]}+${band[2]}+${band[3]}" +repage "$work/band.png"
  convert "$out/$2.png" -crop "${band[0]}x$((band[1] + 2 * reach))+${band[2]}+$((band[3] - reach))" +repage "$work/area.png"
  local found
  # compare exits 1 whenever the pictures differ at all; the place decides.
  found=$(compare -metric RMSE -subimage-search "$work/area.png" "$work/band.png" null: 2>&1 | tail -1 || true)
  echo $(( ${found##*,} - reach ))
}
# expect_shift BEFORE AFTER LOW HIGH WHAT: the band moved between LOW and HIGH pixels.
expect_shift() {
  local moved
  moved=$(shift_of "$1" "$2")
  echo "$5: the list moved $moved px"
  [ "$moved" -ge "$3" ] && [ "$moved" -le "$4" ] || { echo "FAIL: $5 (moved $moved, not $3..$4)"; return 1; }
}
# The name of the third row, away from its buy button.
row_name=(200 420)
scroll_store() {
  "$sim" --data-dir "$out/data" script "$source/tests/desktop/scroll_seed.qvs" >/dev/null
  start_game
  tap "${store_open[@]}"
  sleep 1
  shot 50_list_top
  xdotool mousemove "${row_name[@]}" click 5 click 5 sleep 0.5
  shot 51_wheel_towards
  expect_shift 50_list_top 51_wheel_towards -200 -40 "the wheel turned towards the person moves on down the list"
  xdotool click 4 sleep 0.5
  shot 52_wheel_away
  expect_shift 51_wheel_towards 52_wheel_away 20 120 "the wheel turned away moves back up"
  xdotool click 4 click 4 click 4 sleep 0.5
  shot 53_back_at_top
  expect_shift 50_list_top 53_back_at_top -4 4 "the top holds"
  # A slow drag up on a row's name, held still before the lift.
  xdotool mousemove "${row_name[@]}" mousedown 1 sleep 0.1
  for step in 1 2 3 4 5 6 7 8; do xdotool mousemove 200 $((420 - 10 * step)) sleep 0.08; done
  xdotool sleep 0.4 mouseup 1 sleep 0.5
  shot 54_dragged
  expect_shift 53_back_at_top 54_dragged -100 -60 "a drag on a row's name moves the list with it"
  # A quick flick up: the list goes on after the lift, then stops.
  xdotool mousemove 200 520 mousedown 1 sleep 0.05
  for step in 1 2 3 4; do xdotool mousemove 200 $((520 - 30 * step)) sleep 0.02; done
  xdotool mouseup 1
  shot 55_flung
  sleep 0.25
  shot 56_still_moving
  expect_shift 55_flung 56_still_moving -240 -8 "the fling goes on after the lift"
  sleep 2
  shot 57_stopped
  sleep 0.5
  shot 58_stopped_later
  expect_shift 57_stopped 58_stopped_later -4 4 "and comes to a stop"
  close_game
}

case "$mode" in
  offline)
    offline_panel ko
    close_game
    offline_panel en
    free_gold_advert
    close_game
    gold=$(saved_gold)
    [ "${gold:-0}" -gt 1000000 ] || { echo "FAIL: the offline pay-out did not reach the save (gold ${gold:-none})"; exit 1; }
    echo "offline income paid and saved: gold $gold; screenshots in $out"
    ;;
  draws)
    start_game
    sleep 2
    shot window
    close_game
    echo "the window drew: $(identify -format '%k colours' "$out/window.png")"
    ;;
  title)
    # The first start's seed: past the tutorial, so that play opens as its reference shows.
    "$sim" --data-dir "$out/data" script "$source/tests/desktop/first_start_seed.qvs" >/dev/null
    launch_game
    for next in step_title_waits step_title_prompt step_title_touch; do
      "$next"
    done
    close_game
    echo "title shown and passed: screenshots in $out"
    ;;
  first-start)
    "$sim" --data-dir "$out/data" script "$source/tests/desktop/first_start_seed.qvs" >/dev/null
    start_game
    for next in step_start step_quick_buy step_merge step_close_panel step_race step_lap_income step_store step_store_buy \
      step_open_box_by_tap step_close_mid_drag step_box_opens_by_itself; do
      "$next"
    done
    echo "first start played: $(ls "$out"/*.png | grep -vc small) screenshots in $out"
    ;;
  race-views)
    # Seeded at the clock of now: a seed from long ago would open on the offline panel.
    seed_at "$source/tests/desktop/race_views_seed.qvs" 0
    start_game
    shot 20_game_view
    for next in step_free_view step_free_view_cut step_back_view step_game_view_again; do
      "$next"
    done
    close_game
    echo "race views shown: screenshots in $out"
    ;;
  advert)
    watch_turbo_advert
    ;;
  quests)
    for language in en ko; do claim_quest "$language"; done
    echo "quest panel shown and a reward claimed in English and Korean: screenshots in $out"
    ;;
  helicopter)
    for language in en ko; do meet_helicopter "$language"; done
    echo "helicopter met and paid in English and Korean: screenshots in $out"
    ;;
  modes)
    play_modes
    ;;
  scroll)
    scroll_store
    echo "the store's list scrolled by wheel, drag and fling: screenshots in $out"
    ;;
  tutorial)
    for language in en ko; do play_tutorial "$language"; done
    echo "tutorial played in English and Korean: screenshots in $out"
    ;;
  *)
    echo "usage: $0 draws|title|first-start|race-views|tutorial|advert|offline|quests|helicopter|modes|scroll BUILD_DIR SOURCE_DIR OUT_DIR" >&2
    exit 2
    ;;
esac
