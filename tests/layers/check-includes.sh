#!/usr/bin/env bash
# check-includes.sh SOURCE_DIR
# The layers' include rules, which the link check cannot see: the engine
# core never includes the game or a back end, and neither the engine core
# nor the game includes a platform library's headers.
set -euo pipefail
cd "$1"

violations=0
report() {
  local rule="$1"
  shift
  local found
  found=$(grep -rnE "$@" || true)
  if [[ -n "$found" ]]; then
    echo "$rule:"
    echo "$found"
    violations=$((violations + 1))
  fi
}

platform='^\s*#\s*include\s*[<"](SDL|curl/|sqlite3|boost/beast)'
report "the engine core includes the game" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"game/' engine --exclude-dir=headless --exclude-dir=sdl
report "the engine core includes a back end" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"engine/(headless|sdl)/' engine --exclude-dir=headless --exclude-dir=sdl
report "the engine core or the game includes a platform library" --include='*.h' --include='*.cpp' \
  -e "$platform" engine game --exclude-dir=headless --exclude-dir=sdl
report "the game includes a back end or a program" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"(engine/(headless|sdl)|app|server)/' game

echo "$((4 - violations)) passed, $violations failed"
[[ "$violations" -eq 0 ]]
