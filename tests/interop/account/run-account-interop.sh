#!/usr/bin/env bash
# run-account-interop.sh ACCOUNT_INTEROP QUORVANE_SAVE SOURCE_DIR WORK_DIR
# The game's save files against Mono's BinaryFormatter, both ways, byte for
# byte, an older layout repaired by the play scene, and cars that the car
# table does not hold played and saved repaired. Exits 77 (skipped)
# when Mono is not installed.
set -euo pipefail

ours="$1"
save_tool="$2"
source="$3"
work="$4"

source "$(dirname "${BASH_SOURCE[0]}")/../steps.sh"
require_mono

rm -rf "$work"
mkdir -p "$work/current" "$work/older" "$work/repair"
# Each build is an assembly named QuorvaneGame, version 0.0.0.0.
mcs -nologo -warnaserror -out:"$work/current/QuorvaneGame.exe" "$source/SaveClasses.cs" "$source/AccountCheck.cs"
mcs -nologo -warnaserror -define:OLDER_LAYOUT -out:"$work/older/QuorvaneGame.exe" \
  "$source/SaveClasses.cs" "$source/AccountCheck.cs"


"$save_tool" new "$work/new.bin" --clock 2026-12-24T08:30:00 --language 10 --id interop-device
step "BinaryFormatter reads our new-player file and writes the same bytes" \
  mono "$work/current/QuorvaneGame.exe" check-new "$work/new.bin"

mono "$work/current/QuorvaneGame.exe" write-unusual "$work/unusual.bin"
step "we read BinaryFormatter's unusual values and write its bytes" "$ours" check-unusual "$work/unusual.bin"

mono "$work/older/QuorvaneGame.exe" write-older "$work/repair/mg.bin"
step "the play scene repairs an older file and saves it" "$ours" repair "$work/repair"
step "BinaryFormatter reads the repaired file and writes the same bytes" \
  mono "$work/current/QuorvaneGame.exe" check-repaired "$work/repair/mg.bin"

mkdir -p "$work/impossible"
mono "$work/current/QuorvaneGame.exe" write-impossible "$work/impossible/mg.bin"
step "the save tool names the repairs of impossible cars" \
  bash -c '"$1" check "$2" | grep -q "on load, ParkingZone.m_nID held 3 values"' - "$save_tool" "$work/impossible/mg.bin"
step "the play scene plays impossible cars repaired and saves them so" "$ours" impossible "$work/impossible"

finish
