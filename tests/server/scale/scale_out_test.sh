#!/usr/bin/env bash
# Three quorvane-server processes on one PostgreSQL and one Redis (started
# here, on loopback, in a temporary folder): names stay unique and every
# process gives the same rank answers as a SQLite server fed the same
# requests, through a name raced from many devices at once, look-alike names
# raced the same way, impossible scores, a kill -9 of a
# server, a kill -9 of Redis (restarted empty, rebuilt from PostgreSQL), a
# restart of PostgreSQL, and a table from before the name keys.
# Installs nothing: exits 77, which ctest reports as skipped, when
# PostgreSQL, Redis or curl are missing.
#   tests/server/scale/scale_out_test.sh SERVER_BINARY
set -euo pipefail
server_bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/server/scale/shared_servers.sh
source "$here/shared_servers.sh"

missing="$(shared_servers_missing)"
if [[ -n "$missing" ]]; then
  echo "SKIPPED: the scale-out test needs $missing (apt-get install $missing; build.sh test installs them)"
  exit 77
fi

work="$(mktemp -d)"
declare -a PORTS PIDS
cleanup() {
  local pid
  for pid in "${PIDS[@]}" "${SQLITE_PID:-}"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  shared_servers_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/server*.log; do echo "--- $log"; tail -20 "$log"; done
  exit 1
}
get() { curl -s --max-time 10 "http://127.0.0.1:$1$2"; }
# eventually COMMAND...: runs the command until it succeeds, for as long as
# a process's copy of the list may be behind another's (the bound in
# server/README.md, with room for a loaded machine); its last try's output
# and status are the answer.
eventually() {
  local deadline=$((SECONDS + 3))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || { "$@"; return; }
    sleep 0.02
  done
}

# start_server SLOT ARGS...: a server on a free port, its port in PORTS[SLOT].
start_server() {
  local slot=$1
  shift
  mkfifo "$work/out$slot"
  "$server_bin" --port 0 --data-dir "$work/data$slot" "$@" >"$work/out$slot" 2>"$work/server$slot.log" &
  PIDS[slot]=$!
  local line
  read -r -t 30 line <"$work/out$slot" || fail "server $slot did not start"
  rm "$work/out$slot"
  PORTS[slot]="${line##*:}"
}

# The last of the three takes its settings from a file, as a deployment would.
start_shared_server() {
  if [[ "$1" == 2 ]]; then
    printf 'backend = "postgres-redis"\npg-host = "%s"\npg-port = %s\nredis-port = %s\nthreads = 2\n' \
      "$PG_SOCKET_DIR" "$PG_PORT" "$REDIS_PORT" >"$work/shared.conf"
    start_server 2 --config "$work/shared.conf"
    return
  fi
  start_server "$1" --backend postgres-redis --pg-host "$PG_SOCKET_DIR" --pg-port "$PG_PORT" \
    --redis-port "$REDIS_PORT" --threads 2
}

shared_servers_start "$work" || fail "PostgreSQL or Redis did not start"
for slot in 0 1 2; do start_shared_server "$slot"; done
start_server 3 --threads 2  # SQLite, the reference
SQLITE_PID="${PIDS[3]}"
unset 'PIDS[3]'

# race_for_name NAMES DEVICES...: every device asks at once, each through
# the next server, for the next of the comma-separated NAMES (URL-encoded);
# prints how many were accepted.
race_for_name() {
  local -a names
  IFS=, read -r -a names <<<"$1"
  local i=0 device
  shift
  for device in "$@"; do
    get "${PORTS[i % 3]}" "/quorvane/updateName.php?id=$device&name=${names[i % ${#names[@]}]}" >"$work/race.$device" &
    i=$((i + 1))
  done
  wait_for_requests
  grep -lx '1002|' "$work"/race.* | wc -l
  rm -f "$work"/race.*
}
# Waits for the requests sent in the background, not for the servers.
wait_for_requests() {
  local job
  for job in $(jobs -p); do
    [[ " ${PIDS[*]} $SQLITE_PID $REDIS_PID " == *" $job "* ]] || wait "$job"
  done
}

echo "== one name raced from 30 devices over three servers"
devices=()
for i in $(seq 1 30); do devices+=("racer$i"); done
accepted="$(race_for_name Zed "${devices[@]}")"
[[ "$accepted" == 1 ]] || fail "$accepted devices got the name Zed"
[[ "$(psql_run "SELECT count(*) FROM players WHERE name = 'Zed'")" == 1 ]] || fail "the database holds Zed $(psql_run "SELECT count(*) FROM players WHERE name = 'Zed'") times"
for slot in 0 1 2; do
  [[ "$(get "${PORTS[slot]}" "/quorvane/updateName.php?id=latecomer&name=Zed")" == "1003|" ]] ||
    fail "server $slot gave Zed to another device"
done

echo "== look-alike names raced from 24 devices over three servers"
# A Latin, a Cyrillic and a fullwidth A, and the name in capitals: each
# name goes to devices on every server.
lookalikes="Admin,%D0%90dmin,%EF%BC%A1dmin,ADMIN"
devices=()
for i in $(seq 1 24); do devices+=("mimic$i"); done
accepted="$(race_for_name "$lookalikes" "${devices[@]}")"
[[ "$accepted" == 1 ]] || fail "$accepted devices got a look-alike of Admin"
held="$(psql_run "SELECT count(*) FROM players WHERE name IN ('Admin', 'Аdmin', 'Ａdmin', 'ADMIN')")"
[[ "$held" == 1 ]] || fail "the database holds $held look-alikes of Admin"

echo "== the same moves through the three servers and through SQLite give the same answers everywhere"
# device name then level:score moves; equal scores reached in turn, a score
# left and reached again, a rename, a player who never registers, and a
# score past 32 bits that a new player may already hold.
players=(alpha:Alpha beta:Beta gamma:Gamma delta:Delta eps:Eps zeta:Zeta)
moves=(alpha:3:500 beta:4:500 gamma:2:900 delta:5:500 alpha:3:700 eps:1:0 alpha:3:500 zeta:9:987654321098
  beta:4:500 gamma:2:500 delta:6:500 eps:2:900 nobody:1:999999)
send_everywhere() {  # PATH: to the next shared server in turn, and to SQLite
  get "${PORTS[turn % 3]}" "$1" >/dev/null
  get "$SQLITE_PORT" "$1" >/dev/null
  turn=$((turn + 1))
}
SQLITE_PORT="${PORTS[3]}"
turn=0
for player in "${players[@]}"; do send_everywhere "/quorvane/updateName.php?id=${player%%:*}&name=${player#*:}"; done
send_everywhere "/quorvane/updateName.php?id=eps&name=Epsilon"
for move in "${moves[@]}"; do
  IFS=: read -r device level score <<<"$move"
  send_everywhere "/quorvane/readRankList.php?id=$device&name=X&level=$level&score=$score"
done
# answers_of PORT: every player's rank answer as it stands, without the
# winners of the races, whom SQLite never saw (last, with score 0).
answers_of() {
  local port=$1 move device level score
  declare -A last=()
  for move in "${moves[@]}"; do
    IFS=: read -r device level score <<<"$move"
    last[$device]="$level:$score"
  done
  for device in $(printf '%s\n' "${!last[@]}" | sort); do
    IFS=: read -r level score <<<"${last[$device]}"
    echo "[$device]"
    get "$port" "/quorvane/readRankList.php?id=$device&name=X&level=$level&score=$score" | grep -Ev '!(Zed|Admin|Аdmin|Ａdmin|ADMIN)!'
  done
}
answers_of "$SQLITE_PORT" >"$work/expected"
grep -q '^1!Zeta!9!987654321098$' "$work/expected" || fail "the reference answers look wrong: $(cat "$work/expected")"
# answers_like PORT EXPECTED: the port's answers are those in the file.
answers_like() { diff -u "$2" <(answers_of "$1"); }
for slot in 0 1 2; do
  eventually answers_like "${PORTS[slot]}" "$work/expected" || fail "server $slot ranks otherwise than SQLite"
done

echo "== names acknowledged by a server outlive its kill -9"
for i in $(seq 1 10); do get "${PORTS[0]}" "/quorvane/updateName.php?id=keeper$i&name=Keeper$i" >"$work/keep.$i" & done
wait_for_requests
kill -9 "${PIDS[0]}"
wait "${PIDS[0]}" 2>/dev/null || true
for i in $(seq 1 10); do
  [[ "$(cat "$work/keep.$i")" == "1002|" ]] || fail "Keeper$i was not accepted: $(cat "$work/keep.$i")"
  [[ "$(psql_run "SELECT count(*) FROM players WHERE name = 'Keeper$i'")" == 1 ]] || fail "Keeper$i was lost"
  [[ "$(get "${PORTS[1 + i % 2]}" "/quorvane/updateName.php?id=thief$i&name=Keeper$i")" == "1003|" ]] ||
    fail "Keeper$i went to another device after the kill"
done
start_shared_server 0

echo "== Redis killed and restarted empty: rebuilt from PostgreSQL, the same answers"
# A player known from now on, whose first report only the database keeps
# through the rebuild: it bounds their score below.
send_everywhere "/quorvane/updateName.php?id=cheat&name=Cheat"
sleep 0.3  # the scores' write-behind commits every 50 ms
answers_of "${PORTS[1]}" >"$work/before"
redis_kill
redis_start || fail "Redis did not restart"
# Each process's follower finds its link broken, has the list rebuilt (one
# of them) and loads it again.
eventually grep -q 'rebuilt from the database, [1-9]' "$work"/server*.log || fail "nobody logged a rebuild"
for slot in 0 1 2; do
  eventually answers_like "${PORTS[slot]}" "$work/before" || fail "server $slot answers otherwise after the rebuild"
done
others=()
for i in $(seq 1 20); do others+=("second$i"); done
accepted="$(race_for_name Yan "${others[@]}")"
[[ "$accepted" == 1 ]] || fail "$accepted devices got the name Yan after the rebuild"
answer="$(get "${PORTS[2]}" "/quorvane/readRankList.php?id=gamma&name=X&level=2&score=99999999999999")"
[[ "$answer" == "1001|1!Gamma!2!99999999999999"* ]] || fail "a move after the rebuild: $answer"
# The leader's row of another player's answer, from another server's copy.
leader_row_on() { get "$1" "/quorvane/readRankList.php?id=beta&name=X&level=4&score=500" | sed -n 2p; }
shows_gamma_first() { [[ "$(leader_row_on "$1")" == "1!Gamma!2!99999999999999" ]]; }
eventually shows_gamma_first "${PORTS[0]}" || fail "another server does not show the move: $(leader_row_on "${PORTS[0]}")"

echo "== impossible scores: clamped or refused on every server as on SQLite"
# A player known for a few seconds who sends far more than the bound allows
# gets the bound, which counts from their first report, through any server;
# a level above the table's top moves nothing.
huge=9000000000000000000
soon=3000000000000000  # above what the bound allows ten seconds after the first report
for slot in 0 1 2 3; do
  row="$(get "${PORTS[slot]}" "/quorvane/readRankList.php?id=cheat&name=X&level=30&score=$huge" | head -1)"
  score="${row##*!}"
  [[ "$row" == "1001|"*"!Cheat!30!"* && "$score" -lt "$soon" ]] ||
    fail "server $slot took an impossible score: $row"
done
for slot in 0 1 2 3; do
  row="$(get "${PORTS[slot]}" "/quorvane/readRankList.php?id=beta&name=X&level=35&score=7" | head -1)"
  [[ "$row" == "1001|"*"!Beta!4!500" ]] || fail "server $slot took a level above the top: $row"
done

echo "== PostgreSQL restarted: the servers connect again and store the next names"
pg_restart || fail "PostgreSQL did not restart"
for slot in 0 1 2; do
  answer="$(get "${PORTS[slot]}" "/quorvane/updateName.php?id=later$slot&name=Later$slot")"
  [[ "$answer" == "1002|" ]] || fail "server $slot after the database's restart: $answer"
done
[[ "$(psql_run "SELECT count(*) FROM players WHERE name LIKE 'Later%'")" == 3 ]] || fail "the names after the restart were lost"

echo "== a table from before the name keys gains them on start; the earliest of look-alikes keeps its key"
for slot in 0 1 2; do
  kill "${PIDS[slot]}"
  wait "${PIDS[slot]}" 2>/dev/null || true
done
psql_run "ALTER TABLE players DROP COLUMN name_key, DROP COLUMN first_report" >/dev/null
psql_run "UPDATE players SET name = 'KEEPER1' WHERE name = 'Later1'" >/dev/null  # reached its score after Keeper1
start_shared_server 0
[[ "$(psql_run "SELECT count(*) FROM players WHERE name IS NOT NULL AND name_key IS NULL")" == 1 &&
  "$(psql_run "SELECT name_key IS NULL FROM players WHERE name = 'KEEPER1'")" == t ]] ||
  fail "the names were keyed otherwise: $(psql_run "SELECT name, name_key FROM players WHERE name ILIKE 'keeper1'")"
if psql_run "INSERT INTO players (id_hash, name, name_key) VALUES ('\\x01', 'Twin', (SELECT name_key FROM players WHERE name = 'Keeper1'))" 2>/dev/null; then
  fail "the database takes a second row of one name key"
fi
[[ "$(get "${PORTS[0]}" "/quorvane/updateName.php?id=later0&name=keeper1")" == "1003|" ]] || fail "a look-alike of a stored name was given"

echo "PASS"
