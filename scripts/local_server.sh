# Functions to run the local game server beside a game, for ./build.sh play
# and any other launcher; source this file, then:
#   local_server_start SERVER_BINARY [DATA_DIR]
#                                      starts it on a free loopback port with
#                                      its database in DATA_DIR (default: the
#                                      user's data folder); sets
#                                      LOCAL_SERVER_URL and LOCAL_SERVER_PID
#   local_server_stop                  stops it cleanly (SIGTERM, then waits)
# The server prints "listening on HOST:PORT" (an IPv6 host in brackets) once
# it serves; its log goes to LOCAL_SERVER_LOG (default: the data folder's
# server.log); LOCAL_SERVER_ARGS (an array) adds flags.

local_server_start() {
  [[ -v LOCAL_SERVER_ARGS ]] || LOCAL_SERVER_ARGS=()
  local binary="$1"
  local folder="${2:-${XDG_DATA_HOME:-$HOME/.local/share}/quorvane-server}"
  mkdir -p "$folder"
  local log="${LOCAL_SERVER_LOG:-$folder/server.log}"
  local fifo
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  "$binary" --port 0 --data-dir "$folder" "${LOCAL_SERVER_ARGS[@]}" >"$fifo" 2>>"$log" &
  LOCAL_SERVER_PID=$!
  local line=""
  if ! read -r -t 20 line <"$fifo" || [[ "$line" != "listening on "* ]]; then
    rm -f "$fifo"
    echo "the local game server did not start; see $log" >&2
    local_server_stop
    return 1
  fi
  rm -f "$fifo"
  LOCAL_SERVER_URL="http://${line#listening on }"
}

local_server_stop() {
  if [[ -n "${LOCAL_SERVER_PID:-}" ]]; then
    kill -TERM "$LOCAL_SERVER_PID" 2>/dev/null || true
    wait "$LOCAL_SERVER_PID" 2>/dev/null || true
    LOCAL_SERVER_PID=""
  fi
}
