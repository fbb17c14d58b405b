#!/usr/bin/env bash
# run-mono-interop.sh NRBF_INTEROP QUORVANEGAME_CS WORK_DIR
# Exits 77 (skipped) when Mono is not installed.
set -euo pipefail

tool="$1"
source="$2"
work="$3"

source "$(dirname "${BASH_SOURCE[0]}")/../steps.sh"
require_mono

mkdir -p "$work"
cd "$work"
# The output name makes the assembly "QuorvaneGame", version 0.0.0.0.
mcs -nologo -warnaserror -out:QuorvaneGame.exe "$source"

for scenario in full fresh; do
  mono QuorvaneGame.exe write "$scenario" "mono-$scenario.bin"
  step "$scenario: our reader and writer against BinaryFormatter's file" \
    "$tool" check "$scenario" "mono-$scenario.bin"
  "$tool" write "$scenario" "ours-$scenario.bin"
  step "$scenario: BinaryFormatter reads our file and writes it back unchanged" \
    mono QuorvaneGame.exe check "$scenario" "ours-$scenario.bin"
done

finish
