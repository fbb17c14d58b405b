#!/usr/bin/env bash
# Builds nrbf_reader_fuzz with clang and runs it.
#   fuzz/run-nrbf-fuzz.sh [SECONDS] [WORKERS]
# SECONDS defaults to 60, WORKERS (parallel fuzzing processes) to 1.
# It builds with the "fuzz" preset, in build/fuzz unless FUZZ_BUILD_DIR names
# another folder. The corpus grows in that folder's nrbf-corpus from run to
# run; crashes land in its nrbf-artifacts.
set -euo pipefail

seconds="${1:-60}"
workers="${2:-1}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$repo/build/fuzz}"

cd "$repo"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target nrbf_reader_fuzz nrbf_seed_corpus

seeds="$build/nrbf-seeds"
corpus="$build/nrbf-corpus"
artifacts="$build/nrbf-artifacts"
mkdir -p "$corpus" "$artifacts"
"$build/fuzz/nrbf_seed_corpus" "$seeds"

# Inputs stay small (a save is a few tens of kilobytes at most); a 2 GB
# memory ceiling and a 10 s per-input timeout turn blow-ups and hangs into
# findings.
args=(-max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10
      -artifact_prefix="$artifacts/" -print_final_stats=1)
if [[ "$workers" -gt 1 ]]; then
  args+=(-fork="$workers")
fi
exec "$build/fuzz/nrbf_reader_fuzz" "${args[@]}" "$corpus" "$seeds"
