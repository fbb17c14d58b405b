#!/usr/bin/env bash
# Rank requests per second and their latency, against a server that holds a
# million players, beside nginx serving a static file of the same size on the
# same loopback as the ceiling: reads spread over many players, the same
# reads with one request in ten moving a score, every request moving one;
# then name registrations per second. Run by hand, not in CI:
#   bench/server/rank_vs_nginx.sh [PLAYERS] [SECONDS] [THREADS] [CONNECTIONS]
# Defaults: 1000000 players, 10 s a run, 4 threads for each of the server,
# nginx and wrk, 64 connections. Every process it starts, it stops; all
# traffic stays on 127.0.0.1. SERVER_BIN=path runs that server binary instead
# of building one, to compare two builds on the same machine. On a shared
# machine, SERVER_CPUS and CLIENT_CPUS (taskset lists such as 0-7 and 8-11) pin
# the server and nginx to the one set and wrk to the other; SERVER_THREADS
# gives the server and nginx another number of threads than wrk's. READ_PLAYERS
# (100000) is how many players the spread reads go over, ROUNDS (3) how many
# times each run of the server is repeated.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$here/../.."
players="${1:-1000000}"
seconds="${2:-10}"
threads="${3:-4}"
connections="${4:-64}"
server_threads="${SERVER_THREADS:-$threads}"
read_players="${READ_PLAYERS:-100000}"
rounds="${ROUNDS:-3}"
# The Lua scripts read it.
export PLAYERS="$read_players" SEEDED="$players"

say() { printf '==> %s\n' "$*"; }

# Command prefixes: taskset execs what it runs, so $! stays the pid to stop.
server_pin=()
client_pin=()
[[ -n "${SERVER_CPUS:-}" ]] && server_pin=(taskset -c "$SERVER_CPUS")
[[ -n "${CLIENT_CPUS:-}" ]] && client_pin=(taskset -c "$CLIENT_CPUS")

# The load generator and the ceiling are needed here only, not by the build.
missing=()
command -v wrk >/dev/null || missing+=(wrk)
command -v nginx >/dev/null || [[ -x /usr/sbin/nginx ]] || missing+=(nginx-light)
if [[ ${#missing[@]} -gt 0 ]]; then
  say "Installing ${missing[*]}"
  sudo=()
  [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

server_bin="${SERVER_BIN:-}"
if [[ -z "$server_bin" ]]; then
  say "Building the release server"
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release --target quorvane-server >/dev/null)
  server_bin="$repo/build/release/server/quorvane-server"
fi

work="$(mktemp -d)"
server_pid=""
nginx_pid=""
cleanup() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

say "Seeding $players players and starting the server"
mkfifo "$work/server.out"
started="$(date +%s.%N)"
# Budgets far above the load: every request passes through them, none is
# refused. An older build without them runs as it is.
budgets=()
"$server_bin" --help | grep -q -- --player-rate && budgets=(--player-rate 1000000000 --address-rate 1000000000)
"${server_pin[@]}" "$server_bin" --port 0 --data-dir "$work/data" --threads "$server_threads" --seed-players "$players" \
  "${budgets[@]}" >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
exec 3<"$work/server.out"
read -r -t 600 line <&3
server_port="${line##*:}"
say "server: serving $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s after its start (seeding included)"
say "server: $line ($(grep -c . "$work/server.log") log lines: $(tail -1 "$work/server.log"))"

# A seeded player with a score in the middle of the list. The first request
# moves them there; the run then resends the same score, as a client does,
# and measures the answer path rather than the writes.
rank_target="/quorvane/readRankList.php?id=synthetic-$((players / 2))&name=Seed$((players / 2))&level=10&score=500000000"
curl -s "http://127.0.0.1:$server_port$rank_target" >/dev/null
curl -s "http://127.0.0.1:$server_port$rank_target" >"$work/answer.txt"
say "rank answer: $(wc -c <"$work/answer.txt") bytes, $(wc -l <"$work/answer.txt") rows, row 0: $(head -1 "$work/answer.txt")"

mkdir -p "$work/www" "$work/nginx"
cp "$work/answer.txt" "$work/www/rank.txt"
# nginx's workers drop root: they must be able to read the file.
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/rank.txt"
nginx_port=$((server_port + 1))
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $server_threads;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  sendfile on;
  tcp_nodelay on;
  keepalive_requests 1000000;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
  }
}
CONF
"${server_pin[@]}" "$nginx_bin" -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!
sleep 1

# wrk's summary: requests per second and the latency percentiles.
run() {
  local label="$1"
  shift
  "${client_pin[@]}" wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$@" >"$work/wrk.txt"
  local rate p50 p90 p99 max
  rate="$(awk '/Requests\/sec/ {print $2}' "$work/wrk.txt")"
  p50="$(awk '$1 == "50%" {print $2}' "$work/wrk.txt")"
  p90="$(awk '$1 == "90%" {print $2}' "$work/wrk.txt")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
  max="$(awk '$1 == "Latency" {print $4}' "$work/wrk.txt")"
  local errors
  errors="$(awk '/Non-2xx|Socket errors/' "$work/wrk.txt" | tr '\n' ' ')"
  printf '%-34s %12s req/s   p50 %8s   p90 %8s   p99 %8s   max %8s  %s\n' "$label" "$rate" "$p50" "$p90" "$p99" "$max" "$errors"
}

say "server: resident memory holding the list $(awk '/VmRSS/ {print $2, $3}' "/proc/$server_pid/status")"
say "Runs of ${seconds}s, $threads wrk threads, $connections connections"
# The spread reads resend the scores a first pass gave their players.
"${client_pin[@]}" wrk -t"$threads" -c"$connections" -d5s -s "$here/spread_reads.lua" \
  "http://127.0.0.1:$server_port" >/dev/null
"${client_pin[@]}" wrk -t"$threads" -c"$connections" -d5s -s "$here/mixed_moves.lua" \
  "http://127.0.0.1:$server_port" >/dev/null
for round in $(seq "$rounds"); do
  say "Round $round of $rounds"
  run "nginx static file (ceiling)" "http://127.0.0.1:$nginx_port/rank.txt"
  run "rank reads over $read_players players" -s "$here/spread_reads.lua" \
    "http://127.0.0.1:$server_port"
  run "the same, 1 in 10 moving a score" -s "$here/mixed_moves.lua" \
    "http://127.0.0.1:$server_port"
  run "rank request of one player" "http://127.0.0.1:$server_port$rank_target"
  run "rank request, every score moves" -s "$here/moving_scores.lua" "http://127.0.0.1:$server_port"
done
run "name registration (durable)" -s "$here/new_names.lua" "http://127.0.0.1:$server_port"
say "server: peak resident memory, with the names registered $(awk '/VmHWM/ {print $2, $3}' "/proc/$server_pid/status")"
