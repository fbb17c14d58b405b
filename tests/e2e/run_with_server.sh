#!/usr/bin/env bash
# run_with_server.sh SIM SERVER SCRIPT EXPECTED ASSETS
# Runs a driver script against a fresh game server (a temporary database
# with seeded players, a free loopback port) and compares what the driver
# printed (standard output, the exit status, standard error) with the golden
# file; on a difference the output is left beside it as EXPECTED.actual.
set -uo pipefail
sim="$1" server="$2" script="$3" expected="$4" assets="$5"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../../scripts/local_server.sh
source "$repo/scripts/local_server.sh"
data="$(mktemp -d)"
trap 'local_server_stop; rm -rf "$data"' EXIT
LOCAL_SERVER_ARGS=(--seed-players 5 --seed 7)
LOCAL_SERVER_LOG="$data/server.log" local_server_start "$server" "$data/db" || exit 1
cd "$(dirname "$script")"
name="$(basename "$script")"
out="$(QUORVANE_ASSETS="$assets" "$sim" --server "$LOCAL_SERVER_URL" script "$name" 2>"$data/err")"
status=$?
actual="$(printf '%s\n[exit %s]\n' "$out" "$status"; cat "$data/err")"
if [[ "$actual" != "$(cat "$expected")" ]]; then
  printf '%s\n' "$actual" >"$expected.actual"
  echo "output of $script differs from $expected; see $expected.actual" >&2
  exit 1
fi
