#!/usr/bin/env bash
# Builds fuzz targets with clang and runs them.
#   fuzz/run-fuzz.sh TARGET [SECONDS] [WORKERS]
#   fuzz/run-fuzz.sh --all SECONDS
# TARGET is nrbf_reader (the object-graph reader), save_file (a save loaded
# as an account), latest_time (the latest save times beside it), pending_boxes
# (the drop boxes waiting beside it), server_query (the game server's request targets) or
# server_answer (the game's reading of the server's answers): every
# fuzz/TARGET_fuzz.cpp is one. SECONDS defaults to 60, WORKERS (parallel
# fuzzing processes) to 1. --all builds every target and runs each in turn
# for SECONDS with one line of outcome apiece, stopping at the first finding
# with the end of its log; ./build.sh check runs it so. It builds with the
# "fuzz" preset, in build/fuzz unless FUZZ_BUILD_DIR names another folder.
# The corpus grows in that folder's TARGET-corpus from run to run; crashes
# land in its TARGET-artifacts.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"
targets=()
for source in "$repo"/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done
usage="usage: fuzz/run-fuzz.sh $(IFS='|'; echo "${targets[*]}") [SECONDS] [WORKERS], or --all SECONDS"

# write_seeds TARGET DIR: the inputs a run starts from besides its corpus.
write_seeds() {
  local seeds="$2"
  case "$1" in
    server_query)
      # One target of each endpoint, as the game sends them.
      printf '%s' '/quorvane/loginAccount.php?id=abc&ver=1.0.0&count=3&device=android' >"$seeds/login"
      printf '%s' '/quorvane/readRankList.php?id=abc&name=Ann%20%ED%95%9C&level=12&score=5000' >"$seeds/rank"
      printf '%s' '/quorvane/updateName.php?id=abc&name=Zo%C3%AB' >"$seeds/name"
      printf '%s' '/quorvane/updateADS.php?id=abc&type=3' >"$seeds/advert"
      printf '%s' '/quorvane/updateinterADS.php?id=abc' >"$seeds/interstitial"
      ;;
    latest_time)
      printf '0 638500000000000000\n6 638400000000000000\n' >"$seeds/two-modes"
      ;;
    pending_boxes)
      printf '638500000000000000\n1005 1\n1005 1\n1001 0\n' >"$seeds/three-boxes"
      printf '5250000000000000000\n' >"$seeds/none-waiting"
      ;;
    server_answer)
      # The answers the server gives.
      printf '1001|3!Ann!12!5000\n1!Zed!30!99999\n2!Amy!20!6000\n' >"$seeds/rank"
      printf '%s' '1002|' >"$seeds/accepted"
      printf '%s' '1003|' >"$seeds/refused"
      ;;
    nrbf_reader | save_file)
      # Written fresh by our own writer: generic graphs, and a new player's
      # save for the account loader.
      "$build/fuzz/nrbf_seed_corpus" "$seeds"
      QUORVANE_ASSETS="$repo/assets" "$build/app/save/quorvane-save" new "$seeds/new-player.bin"
      ;;
  esac
}

# build_targets TARGET...: the fuzz targets and the programs that write their
# seeds.
build_targets() {
  local names=()
  for target in "$@"; do
    names+=("${target}_fuzz")
    case "$target" in
      nrbf_reader | save_file) names+=(nrbf_seed_corpus quorvane-save) ;;
    esac
  done
  cmake --build "$build" --target "${names[@]}"
}

# fuzz_args TARGET SECONDS: libFuzzer's flags. Inputs stay small (a save is
# a few tens of kilobytes); a 2 GB memory ceiling and a 10 s per-input
# timeout turn blow-ups and hangs into findings.
fuzz_args() {
  printf '%s\n' -max_total_time="$2" -max_len=131072 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/$1-artifacts/" -print_final_stats=1
}

# prepare TARGET: fresh seeds, and the folders of its corpus and findings.
prepare() {
  rm -rf "$build/$1-seeds"
  mkdir -p "$build/$1-seeds" "$build/$1-corpus" "$build/$1-artifacts"
  write_seeds "$1" "$build/$1-seeds"
}

# run_quietly TARGET SECONDS: one line for a clean run; the end of the log
# and a failure for a finding.
run_quietly() {
  local log="$build/$1-run.log"
  local args
  mapfile -t args < <(fuzz_args "$1" "$2")
  if "$build/fuzz/$1_fuzz" "${args[@]}" "$build/$1-corpus" "$build/$1-seeds" >"$log" 2>&1; then
    echo "$1: $(grep -m1 -E '^Done [0-9]+ runs' "$log"), corpus $(find "$build/$1-corpus" -type f | wc -l) inputs"
  else
    tail -n 40 "$log" >&2
    echo "$1: a finding (log $log, input in $build/$1-artifacts)" >&2
    return 1
  fi
}

cd "$repo"
cmake --preset fuzz -B "$build" >/dev/null
if [[ "${1:-}" == --all ]]; then
  seconds="${2:?$usage}"
  build_targets "${targets[@]}"
  for target in "${targets[@]}"; do
    prepare "$target"
    run_quietly "$target" "$seconds"
  done
  exit 0
fi

target="${1:?$usage}"
seconds="${2:-60}"
workers="${3:-1}"
if ! printf '%s\n' "${targets[@]}" | grep -qxF -- "$target"; then
  echo "unknown fuzz target: $target" >&2
  echo "$usage" >&2
  exit 2
fi
build_targets "$target"
prepare "$target"
mapfile -t args < <(fuzz_args "$target" "$seconds")
if [[ "$workers" -gt 1 ]]; then
  args+=(-fork="$workers")
fi
exec "$build/fuzz/${target}_fuzz" "${args[@]}" "$build/$target-corpus" "$build/$target-seeds"
