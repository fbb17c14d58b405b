# Starts PostgreSQL and Redis for the shared back end in a folder of their
# own, on loopback only, and stops them; sourced by the scale-out test and
# the benchmark. Installs nothing:
#   shared_servers_missing            prints what is missing, if anything
#   shared_servers_start DIR          sets PG_SOCKET_DIR, PG_PORT, REDIS_PORT
#   redis_start | redis_kill          (re)starts Redis empty on REDIS_PORT, or kill -9s it
#   pg_restart                        stops PostgreSQL and starts it again
#   shared_servers_stop               stops both (also on the caller's EXIT trap)
#   psql_run SQL                      one query's rows, unaligned

pg_bin_dir() {
  local dir
  for dir in /usr/lib/postgresql/*/bin; do
    [[ -x "$dir/pg_ctl" ]] && { echo "$dir"; return; }
  done
  dirname "$(command -v pg_ctl 2>/dev/null || echo /nonexistent/pg_ctl)"
}

shared_servers_missing() {
  local missing=() bin
  PG_BIN="$(pg_bin_dir)"
  for bin in initdb pg_ctl postgres psql createdb; do
    [[ -x "$PG_BIN/$bin" ]] || { missing+=(postgresql); break; }
  done
  command -v redis-server >/dev/null || missing+=(redis-server)
  command -v curl >/dev/null || missing+=(curl)
  echo "${missing[*]}"
}

# PostgreSQL refuses to run as root: as root, its programs run as the
# postgres user that Debian's package makes.
as_db_user() {
  if [[ "$(id -u)" -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# A loopback port nobody listens on now.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
  return 1
}

psql_run() {
  "$PG_BIN/psql" -X -A -t -q -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U quorvane -d quorvane -c "$1"
}

redis_start() {
  # No snapshot, no log on disk: PostgreSQL holds the truth, and a
  # restarted Redis is empty.
  redis-server --bind 127.0.0.1 --port "$REDIS_PORT" --save '' --appendonly no --daemonize no \
    --dir "$SHARED_DIR" ${REDIS_EXTRA_ARGS:-} >"$SHARED_DIR/redis.log" 2>&1 &
  REDIS_PID=$!
  for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$REDIS_PORT") 2>/dev/null && return 0
    sleep 0.05
  done
  echo "redis-server did not start on port $REDIS_PORT" >&2
  return 1
}

redis_kill() {
  if [[ -n "${REDIS_PID:-}" ]]; then
    kill -9 "$REDIS_PID" 2>/dev/null || true
    wait "$REDIS_PID" 2>/dev/null || true
  fi
  REDIS_PID=""
}

shared_servers_start() {
  SHARED_DIR="$1"
  PG_BIN="$(pg_bin_dir)"
  PG_SOCKET_DIR="$SHARED_DIR/pg"
  PG_PORT="$(free_port)"
  mkdir -p "$PG_SOCKET_DIR"
  [[ "$(id -u)" -eq 0 ]] && chown postgres "$SHARED_DIR" "$PG_SOCKET_DIR"
  # Trust on a Unix socket only, in a folder only its owner enters, and no
  # TCP at all: nobody else reaches this throwaway cluster.
  chmod 700 "$PG_SOCKET_DIR"
  as_db_user "$PG_BIN/initdb" -D "$PG_SOCKET_DIR/data" -U quorvane --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$SHARED_DIR/initdb.log" 2>&1 || { cat "$SHARED_DIR/initdb.log" >&2; return 1; }
  pg_ctl_run start || { cat "$PG_SOCKET_DIR/postgres.log" >&2; return 1; }
  PG_STARTED=1
  as_db_user "$PG_BIN/createdb" -h "$PG_SOCKET_DIR" -p "$PG_PORT" -U quorvane quorvane || return 1
  REDIS_PORT="$(free_port)"
  redis_start
}

pg_ctl_run() {
  as_db_user "$PG_BIN/pg_ctl" -D "$PG_SOCKET_DIR/data" -l "$PG_SOCKET_DIR/postgres.log" -w -s -m fast \
    -o "-c listen_addresses='' -c unix_socket_directories='$PG_SOCKET_DIR' -p $PG_PORT -c max_connections=200" "$1"
}

pg_restart() { pg_ctl_run restart; }

shared_servers_stop() {
  redis_kill
  if [[ -n "${PG_STARTED:-}" ]]; then
    as_db_user "$PG_BIN/pg_ctl" -D "$PG_SOCKET_DIR/data" -m immediate -s stop || true
    PG_STARTED=""
  fi
}
