#!/usr/bin/env bash
# kill_saves.sh SIM SAVE_TOOL ROUNDS WORK_DIR [SEED]
#
# Kills the real game (quorvane-sim over a save folder) with SIGKILL at random
# moments, ROUNDS times while it saves again and again and ROUNDS times while
# it restores a damaged file from the backup, and after every kill starts it
# again. Each restart must play the progress of the last save or of the one
# in flight when the kill came (after a damaged file: the backup's), with a
# good file and a good backup beside it. QUORVANE_ASSETS must name the tables
# when the build's own default does not.
#
# CTest runs a short form; by hand, run many hundreds of rounds:
#   tests/e2e/kill_saves.sh build/debug/app/sim/quorvane-sim \
#     build/debug/app/save/quorvane-save 500 /tmp/kill-saves
set -euo pipefail

if [ $# -lt 4 ]; then
  echo "usage: $0 SIM SAVE_TOOL ROUNDS WORK_DIR [SEED]" >&2
  exit 2
fi
sim="$1"
save_tool="$2"
rounds="$3"
work="$4"
RANDOM="${5:-20261224}"

data="$work/data"
rm -rf "$work"
mkdir -p "$data"

# Every pass of the loop starts the play scene (one more play counted) and
# throws a car away (the tutorial finished, so the board is open), which
# saves at once; then it prints the count it saved.
saving="$work/saving.qvs"
for _ in $(seq 40); do
  printf 'scene PlayScene\ntutorial done\npark 1 1001\npress btn_Parking_01\ndrop btn_TrashCan\naccount m_nPlayCount\n'
done >"$saving"
# A start: the play scene loads the file (restoring it if need be) and
# prints the count it loaded, plus the one that the start adds.
starting="$work/start.qvs"
printf 'scene PlayScene\naccount m_nPlayCount\n' >"$starting"

failures=0
fail() {
  echo "kill_saves: $*" >&2
  failures=$((failures + 1))
}
# Rounds with any failure, for the closing line.
failed_rounds=0
end_round() {
  if [ "$failures" -ne "$1" ]; then failed_rounds=$((failed_rounds + 1)); fi
}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The count of the last line "m_nPlayCount: N" in a file, or $2.
last_count() {
  local found
  found=$(sed -n 's/^m_nPlayCount: //p' "$1" | tail -n 1)
  echo "${found:-$2}"
}

# The play count stored in a save file.
stored_count() {
  "$save_tool" dump "$1" | sed -n 's/^ *"m_nPlayCount": \([0-9-]*\),*$/\1/p'
}

# Restarts the game and prints the count that it loaded from the folder.
restart() {
  local out="$work/restart.out"
  if ! "$sim" --data-dir "$data" script "$starting" >"$out" 2>"$work/restart.err"; then
    fail "a restart failed: $(cat "$work/restart.err")"
    echo -1
    return
  fi
  echo $(($(last_count "$out" 0) - 1))
}

# The folder after a restart: a good file and a good backup.
check_folder() {
  local name
  for name in mg.bin mg.bin.bak; do
    if [ ! -f "$data/$name" ]; then
      fail "$1: no $name after the restart"
    elif ! "$save_tool" check "$data/$name" >/dev/null 2>&1; then
      fail "$1: $name is not a good save after the restart"
    fi
  done
}

# Runs a script in the background and kills it after a random part of
# `span` milliseconds (a little more than a whole run).
run_and_kill() {
  local script="$1" span="$2" out="$3"
  stdbuf -oL "$sim" --data-dir "$data" script "$script" >"$out" 2>/dev/null &
  local pid=$!
  sleep "$(printf '0.%06d' $(((RANDOM * 32768 + RANDOM) % (span * 1000))))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# A little more than a whole run of a script takes, in milliseconds: at
# least 2, and under a second, so that the kill's delay is a fraction of one.
span_of() {
  local start
  start=$(now_ms)
  "$sim" --data-dir "$data" script "$1" >/dev/null 2>&1
  local span=$(($(now_ms) - start))
  span=$((span + span / 4))
  echo $((span < 2 ? 2 : span > 999 ? 999 : span))
}

# ---- Kills during saves ---------------------------------------------------------

saving_span=$(span_of "$saving")
progress=$(stored_count "$data/mg.bin")
for round in $(seq "$rounds"); do
  before=$failures
  out="$work/saving.out"
  run_and_kill "$saving" "$saving_span" "$out"
  saved=$(last_count "$out" "$progress")
  loaded=$(restart)
  if [ "$loaded" != "$saved" ] && [ "$loaded" != "$((saved + 1))" ]; then
    fail "save round $round: the restart played count $loaded; the last save held $saved"
  fi
  check_folder "save round $round"
  progress="$loaded"
  end_round "$before"
done

# ---- Kills during restores ------------------------------------------------------

# A damaged mg.bin: its first half under the name, as a new file. A kill
# between a save's two renames leaves mg.bin and mg.bin.bak as two names of
# one file until the next save; cutting that file in place would cut the
# backup too, which no kill can do (every write goes to a new file).
damage() {
  local size
  size=$(stat -c %s "$data/mg.bin")
  head -c $((size / 2)) "$data/mg.bin" >"$data/mg.bin.cut"
  mv -f "$data/mg.bin.cut" "$data/mg.bin"
}

damage
restore_span=$(span_of "$starting")
killed_damaged=0
killed_restored=0
for round in $(seq "$rounds"); do
  before=$failures
  rm -f "$data"/mg.bin.damaged-*
  damage
  backup=$(stored_count "$data/mg.bin.bak")
  run_and_kill "$starting" "$restore_span" "$work/restoring.out"
  # Where the kill came: before the good copy was in place, or after.
  if [ -f "$data/mg.bin" ] && "$save_tool" check "$data/mg.bin" >/dev/null 2>&1; then
    killed_restored=$((killed_restored + 1))
  else
    killed_damaged=$((killed_damaged + 1))
  fi
  loaded=$(restart)
  if [ "$loaded" != "$backup" ]; then
    fail "restore round $round: the restart played count $loaded; the backup held $backup"
  fi
  check_folder "restore round $round"
  end_round "$before"
done

echo "kill_saves: $rounds kills during saves (runs of up to $saving_span ms)," \
  "$rounds during restores (runs of up to $restore_span ms: $killed_damaged before the good copy was in place," \
  "$killed_restored after)"
echo "kill_saves: $((2 * rounds - failed_rounds)) passed, $failed_rounds failed"
[ "$failed_rounds" -eq 0 ]
