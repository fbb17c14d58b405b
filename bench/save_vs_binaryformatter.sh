#!/usr/bin/env bash
# Our save serialiser and parser beside Mono's BinaryFormatter on the same
# full account. Run by hand after a release build:
#   bench/save_vs_binaryformatter.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

QUORVANE_BENCH_SAVE_OUT="$work/full.bin" "$build/bench/quorvane_bench" --benchmark_filter='Serialize|Parse' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
mcs -nologo -out:"$work/QuorvaneGame.exe" "$here/../tests/interop/account/SaveClasses.cs" "$here/mono/SaveBench.cs"
mono "$work/QuorvaneGame.exe" "$work/full.bin"
