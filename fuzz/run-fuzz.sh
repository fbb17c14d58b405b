#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it.
#   fuzz/run-fuzz.sh TARGET [SECONDS] [WORKERS]
# TARGET is nrbf_reader (the object-graph reader), save_file (a save loaded
# as an account), server_query (the game server's request targets) or
# server_answer (the game's reading of the server's answers). SECONDS
# defaults to 60, WORKERS (parallel fuzzing processes)
# to 1. It builds with the "fuzz" preset, in build/fuzz unless FUZZ_BUILD_DIR
# names another folder. The corpus grows in that folder's TARGET-corpus from
# run to run; crashes land in its TARGET-artifacts.
set -euo pipefail

target="${1:?usage: fuzz/run-fuzz.sh nrbf_reader|save_file|server_query|server_answer [SECONDS] [WORKERS]}"
seconds="${2:-60}"
workers="${3:-1}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"

case "$target" in
  nrbf_reader | save_file | server_query | server_answer) ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac

cd "$repo"
cmake --preset fuzz -B "$build" >/dev/null
seeds="$build/$target-seeds"
corpus="$build/$target-corpus"
artifacts="$build/$target-artifacts"
mkdir -p "$seeds" "$corpus" "$artifacts"
if [[ "$target" == server_query ]]; then
  cmake --build "$build" --target server_query_fuzz
  # Seeds: one target of each endpoint, as the game sends them.
  printf '%s' '/quorvane/loginAccount.php?id=abc&ver=1.0.0&count=3&device=android' >"$seeds/login"
  printf '%s' '/quorvane/readRankList.php?id=abc&name=Ann%20%ED%95%9C&level=12&score=5000' >"$seeds/rank"
  printf '%s' '/quorvane/updateName.php?id=abc&name=Zo%C3%AB' >"$seeds/name"
  printf '%s' '/quorvane/updateADS.php?id=abc&type=3' >"$seeds/advert"
  printf '%s' '/quorvane/updateinterADS.php?id=abc' >"$seeds/interstitial"
elif [[ "$target" == server_answer ]]; then
  cmake --build "$build" --target server_answer_fuzz
  # Seeds: the answers the server gives.
  printf '1001|3!Ann!12!5000\n1!Zed!30!99999\n2!Amy!20!6000\n' >"$seeds/rank"
  printf '%s' '1002|' >"$seeds/accepted"
  printf '%s' '1003|' >"$seeds/refused"
else
  cmake --build "$build" --target "${target}_fuzz" nrbf_seed_corpus quorvane-save
  # Seeds are written fresh by our own writer: generic graphs, and a new
  # player's save for the account loader.
  "$build/fuzz/nrbf_seed_corpus" "$seeds"
  QUORVANE_ASSETS="$repo/assets" "$build/app/save/quorvane-save" new "$seeds/new-player.bin"
fi

# Inputs stay small (a save is a few tens of kilobytes); a 2 GB memory
# ceiling and a 10 s per-input timeout turn blow-ups and hangs into findings.
args=(-max_total_time="$seconds" -max_len=131072 -rss_limit_mb=2048 -timeout=10
      -artifact_prefix="$artifacts/" -print_final_stats=1)
if [[ "$workers" -gt 1 ]]; then
  args+=(-fork="$workers")
fi
exec "$build/fuzz/${target}_fuzz" "${args[@]}" "$corpus" "$seeds"
