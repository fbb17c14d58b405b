#!/usr/bin/env bash
# Three quorvane-server processes on the postgres-redis back end, behind
# nginx as their load balancer and then sharing one port (--reuse-port, the
# kernel spreading the connections), beside one process on SQLite (also
# behind nginx, which shows what the proxy hop costs) and nginx serving a
# static file of the same size, in one run on loopback: requests per second
# and p99 for rank requests spread over half the players that resend their
# score, and for a mix where a tenth move one of the others. Also how busy
# Redis was, how many transactions PostgreSQL committed a second, each
# shared process's memory, and how far behind Redis each process's copy of
# the list applied the moves. Run by hand, not in CI:
#   bench/server/scale_out.sh [PLAYERS] [SECONDS] [CONNECTIONS]
# Defaults: 100000 players, 10 s a run, 64 connections. Each server process
# runs SERVER_THREADS threads (2), nginx 4 workers, wrk 4 threads. SERVER_BIN=path runs that
# binary instead of building one. Everything it starts, it stops.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$here/../.."
players="${1:-100000}"
seconds="${2:-10}"
connections="${3:-64}"
processes=3
# shellcheck source=tests/server/scale/shared_servers.sh
source "$repo/tests/server/scale/shared_servers.sh"

say() { printf '==> %s\n' "$*"; }

missing="$(shared_servers_missing)"
command -v wrk >/dev/null || missing+=" wrk"
command -v nginx >/dev/null || [[ -x /usr/sbin/nginx ]] || missing+=" nginx-light"
if [[ -n "${missing// /}" ]]; then
  echo "This benchmark needs:$missing (apt-get install them; build.sh test does)" >&2
  exit 1
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"

server_bin="${SERVER_BIN:-}"
if [[ -z "$server_bin" ]]; then
  say "Building the release server"
  (cd "$repo" && cmake --preset release >/dev/null && cmake --build --preset release --target quorvane-server >/dev/null)
  server_bin="$repo/build/release/server/quorvane-server"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  shared_servers_stop
  rm -rf "$work"
}
trap cleanup EXIT

# start_server NAME ARGS...: its port in SERVER_PORT. Every request comes
# from this one address, and the seeded players make many a second: the
# request budgets are off, or the runs would measure 429 answers.
start_server() {
  local name=$1
  shift
  mkfifo "$work/$name.out"
  "$server_bin" --port "${PORT:-0}" --data-dir "$work/$name" --threads "${SERVER_THREADS:-2}" --player-rate 0 --address-rate 0 \
    "$@" >"$work/$name.out" 2>"$work/$name.log" &
  pids+=($!)
  local line
  read -r -t 900 line <"$work/$name.out"
  SERVER_PORT="${line##*:}"
}

say "Starting PostgreSQL and Redis"
chmod 711 "$work"  # PostgreSQL runs as its own user when we are root
shared_servers_start "$work/shared"
shared=(--backend postgres-redis --pg-host "$PG_SOCKET_DIR" --pg-port "$PG_PORT" --redis-port "$REDIS_PORT")

say "Seeding $players players in SQLite and in PostgreSQL (then Redis, rebuilt from it)"
started="$(date +%s.%N)"
start_server sqlite --seed-players "$players"
sqlite_port=$SERVER_PORT
say "sqlite: serving after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s"
started="$(date +%s.%N)"
start_server shared0 "${shared[@]}" --seed-players "$players"
shared_ports=("$SERVER_PORT")
shared_pids=("${pids[-1]}")
say "postgres-redis: serving after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s ($(grep 'rebuilt' "$work/shared0.log" | sed 's/.*: //'); its copy $(grep 'rank copy: loaded' "$work/shared0.log" | sed 's/.*: //'))"
for i in $(seq 1 $((processes - 1))); do
  start_server "shared$i" "${shared[@]}"
  shared_ports+=("$SERVER_PORT")
  shared_pids+=("${pids[-1]}")
done

# One seeded player moved to the middle of the list once, then resent as is.
middle=$((players / 2))
read_target="/quorvane/readRankList.php?id=synthetic-$middle&name=Seed$middle&level=10&score=500000000"
for port in "$sqlite_port" "${shared_ports[0]}"; do curl -s "http://127.0.0.1:$port$read_target" >/dev/null; done
curl -s "http://127.0.0.1:${shared_ports[1]}$read_target" >"$work/answer.txt"
cmp -s <(curl -s "http://127.0.0.1:$sqlite_port$read_target") "$work/answer.txt" ||
  say "note: SQLite and the shared list answer differently (the seeds' stamps differ): $(head -1 "$work/answer.txt")"

mkdir -p "$work/www" "$work/nginx"
cp "$work/answer.txt" "$work/www/rank.txt"
chmod a+rx "$work" "$work/www"
chmod a+r "$work/www/rank.txt"
static_port="$(free_port)"
balancer_port="$(free_port)"
sqlite_proxy_port="$(free_port)"
upstreams=""
for port in "${shared_ports[@]}"; do upstreams+="server 127.0.0.1:$port;"; done
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes 4;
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
  upstream quorvane { $upstreams keepalive 64; }
  upstream sqlite { server 127.0.0.1:$sqlite_port; keepalive 64; }
  server {
    listen 127.0.0.1:$static_port;
    root $work/www;
  }
  server {
    listen 127.0.0.1:$balancer_port;
    location /quorvane/ {
      proxy_pass http://quorvane;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
    }
  }
  server {
    listen 127.0.0.1:$sqlite_proxy_port;
    location /quorvane/ {
      proxy_pass http://sqlite;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
    }
  }
}
CONF
"$nginx_bin" -c "$work/nginx/nginx.conf" -p "$work/nginx" &
pids+=($!)
sleep 1

redis_ticks() { awk '{print $14 + $15}' "/proc/$REDIS_PID/stat"; }
pg_commits() { psql_run "SELECT sum(xact_commit) FROM pg_stat_database"; }
ticks_per_second="$(getconf CLK_TCK)"

# The rank reads spread over the lower half of the seeded players, resending
# the scores a first pass gave them; the moves of the mix take the upper half.
# The first pass moves every player it reaches, so it runs long enough to
# reach them all (a second for every 100,000 players, on top of 5).
read_players=$((players / 2))
warm_up=$((5 + players / 100000))
for url in "http://127.0.0.1:$sqlite_port" "http://127.0.0.1:$balancer_port"; do
  for script in spread_reads mixed_moves; do
    PLAYERS="$read_players" wrk -t4 -c"$connections" -d"${warm_up}s" -s "$here/$script.lua" "$url" >/dev/null
  done
done

# run LABEL WRK_ARGS...: one line of the table.
run() {
  local label=$1
  shift
  local ticks commits
  ticks="$(redis_ticks)"
  commits="$(pg_commits)"
  PLAYERS="$read_players" wrk -t4 -c"$connections" -d"${seconds}s" --latency "$@" >"$work/wrk.txt"
  local redis_busy pg_rate
  redis_busy="$(awk -v a="$ticks" -v b="$(redis_ticks)" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%3.0f%%", 100 * (b - a) / hz / s }')"
  pg_rate="$(awk -v a="$commits" -v b="$(pg_commits)" -v s="$seconds" 'BEGIN { printf "%6.0f", (b - a) / s }')"
  local rate p99 errors
  rate="$(awk '/Requests\/sec/ {print $2}' "$work/wrk.txt")"
  p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")"
  errors="$(awk '/Non-2xx|Socket errors/' "$work/wrk.txt" | tr '\n' ' ')"
  printf '%-46s %11s req/s  p99 %8s  redis busy %s  pg commits/s %s  %s\n' "$label" "$rate" "$p99" "$redis_busy" \
    "$pg_rate" "$errors"
}

# resident_memory: each shared process's resident memory, in MB.
resident_memory() {
  local pid
  for pid in "$@"; do awk '/VmRSS/ { printf "%d MB ", $2 / 1024 }' "/proc/$pid/status"; done
}
# stop_shared NAME_PREFIX: stops the shared processes (SIGTERM: each logs
# how far behind Redis its copy applied the moves) and prints that.
stop_shared() {
  local pid
  for pid in "${shared_pids[@]}"; do
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  done
  grep -h 'rank copy: followed' "$work/$1"*.log | sed 's/.*rank copy: /    copy lag: /' || true
}

say "Runs of ${seconds}s, 4 wrk threads, $connections connections, $(nproc) cores on this machine"
run "nginx static file (ceiling)" "http://127.0.0.1:$static_port/rank.txt"
run "sqlite, 1 process: rank reads" -s "$here/spread_reads.lua" "http://127.0.0.1:$sqlite_port"
run "sqlite, 1 process: 10% moving scores" -s "$here/mixed_moves.lua" "http://127.0.0.1:$sqlite_port"
run "sqlite, 1 process behind nginx: rank reads" -s "$here/spread_reads.lua" "http://127.0.0.1:$sqlite_proxy_port"
run "postgres-redis, 1 process: rank reads" -s "$here/spread_reads.lua" "http://127.0.0.1:${shared_ports[0]}"
run "postgres-redis, 1 process: 10% moving scores" -s "$here/mixed_moves.lua" "http://127.0.0.1:${shared_ports[0]}"
run "postgres-redis, $processes behind nginx: rank reads" -s "$here/spread_reads.lua" "http://127.0.0.1:$balancer_port"
run "postgres-redis, $processes behind nginx: 10% moving" -s "$here/mixed_moves.lua" "http://127.0.0.1:$balancer_port"
run "sqlite, 1 process: name registrations" -s "$here/new_names.lua" "http://127.0.0.1:$sqlite_port"
run "postgres-redis, $processes behind nginx: names" -s "$here/new_names.lua" "http://127.0.0.1:$balancer_port"
echo "    memory of each shared process: $(resident_memory "${shared_pids[@]}")"
stop_shared shared

# The same three on one port of their own, which the kernel shares out.
shared_port="$(free_port)"
shared_pids=()
for i in $(seq 0 $((processes - 1))); do
  PORT=$shared_port start_server "port$i" "${shared[@]}" --reuse-port
  shared_pids+=("${pids[-1]}")
done
run "postgres-redis, $processes on one port: rank reads" -s "$here/spread_reads.lua" "http://127.0.0.1:$shared_port"
run "postgres-redis, $processes on one port: 10% moving" -s "$here/mixed_moves.lua" "http://127.0.0.1:$shared_port"
echo "    memory of each shared process: $(resident_memory "${shared_pids[@]}")"
stop_shared port

# Redis's own ceiling on this machine, one command a round trip and sixteen:
# what the plan past one Redis node starts from.
if command -v redis-benchmark >/dev/null; then
  say "Redis alone (redis-benchmark, $connections connections):"
  redis-benchmark -h 127.0.0.1 -p "$REDIS_PORT" -q -n 300000 -c "$connections" ZCARD quorvane:rank | tr '\r' '\n' | tail -1
  redis-benchmark -h 127.0.0.1 -p "$REDIS_PORT" -q -n 1000000 -c "$connections" -P 16 ZCARD quorvane:rank |
    tr '\r' '\n' | tail -1 | sed 's/^/pipelined 16: /'
fi
