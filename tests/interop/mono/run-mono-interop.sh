#!/usr/bin/env bash
# run-mono-interop.sh NRBF_INTEROP QUORVANEGAME_CS WORK_DIR
# Exits 77 (skipped) when Mono is not installed.
set -euo pipefail

tool="$1"
source="$2"
work="$3"

if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
  echo "mono or mcs not installed (Debian: mono-runtime mono-mcs): skipped"
  exit 77
fi

mkdir -p "$work"
cd "$work"
# The output name makes the assembly "QuorvaneGame", version 0.0.0.0.
mcs -nologo -warnaserror -out:QuorvaneGame.exe "$source"

passed=0
failed=0
step() {
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
}

for scenario in full fresh; do
  mono QuorvaneGame.exe write "$scenario" "mono-$scenario.bin"
  step "$scenario: our reader and writer against BinaryFormatter's file" \
    "$tool" check "$scenario" "mono-$scenario.bin"
  "$tool" write "$scenario" "ours-$scenario.bin"
  step "$scenario: BinaryFormatter reads our file and writes it back unchanged" \
    mono QuorvaneGame.exe check "$scenario" "ours-$scenario.bin"
done

echo "$passed passed, $failed failed"
[[ "$failed" -eq 0 ]]
