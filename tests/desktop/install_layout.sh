#!/usr/bin/env bash
# `cmake --install` of a build into a fresh prefix: the programs, the game
# data where they look for it, and a desktop entry, icons and AppStream
# metadata that the desktop's own validators accept.
#   install_layout.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
rm -rf "$out"
cmake --install "$build" --prefix "$out/prefix" >"$out.log" 2>&1 || { cat "$out.log"; exit 1; }
prefix="$out/prefix"
fail() { echo "FAIL: $1"; exit 1; }
for file in bin/quorvane bin/quorvane-sim bin/quorvane-save \
  share/quorvane/assets/data/text_data.xml share/quorvane/assets/scripts/first_session.qvs \
  share/applications/org.quorvane.Quorvane.desktop share/metainfo/org.quorvane.Quorvane.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.quorvane.Quorvane.svg share/icons/hicolor/256x256/apps/org.quorvane.Quorvane.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done
# The installed tool works from the installed data, with no source tree named.
env -u QUORVANE_ASSETS "$prefix/bin/quorvane-save" new "$out/mg.bin" || fail "the installed quorvane-save cannot make a save"
"$prefix/bin/quorvane-save" check "$out/mg.bin" >/dev/null || fail "the installed save does not check"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.quorvane.Quorvane.desktop" || fail "the desktop entry"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.quorvane.Quorvane.metainfo.xml" || fail "the AppStream metadata"
fi
echo "PASS"
