#!/usr/bin/env bash
# check-includes.sh SOURCE_DIR
# The layers' include rules, which the link check cannot see: the engine
# core never includes the game or a back end, neither the engine core nor
# the game includes a platform library's headers, and only the curl back end
# includes curl's.
set -euo pipefail
cd "$1"

violations=0
# report RULE GREP-ARGUMENTS...: every line grep finds breaks the rule, except
# lines in files under $allowed (a path prefix) when that is set.
report() {
  local rule="$1"
  shift
  local found
  found=$(grep -rnE "$@" || true)
  if [[ -n "${allowed:-}" ]]; then
    found=$(grep -v "^$allowed" <<<"$found" || true)
  fi
  if [[ -n "$found" ]]; then
    echo "$rule:"
    echo "$found"
    violations=$((violations + 1))
  fi
}

platform='^\s*#\s*include\s*[<"](SDL|curl/|sqlite3|boost/beast)'
backends=(--exclude-dir=headless --exclude-dir=sdl --exclude-dir=curl)
report "the engine core includes the game" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"game/' engine "${backends[@]}"
report "the engine core includes a back end" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"engine/(headless|sdl|curl)/' engine "${backends[@]}"
report "the engine core or the game includes a platform library" --include='*.h' --include='*.cpp' \
  -e "$platform" engine game "${backends[@]}"
report "the game includes a back end or a program" --include='*.h' --include='*.cpp' \
  -e '^\s*#\s*include\s*"(engine/(headless|sdl|curl)|app|server)/' game
# The HTTP transport is one back end's business; everyone else asks the
# engine's interface, so curl can be swapped or faked without touching them.
allowed=engine/curl/ report "curl is included outside engine/curl" --include='*.h' --include='*.cpp' \
  --exclude-dir=build -e '^\s*#\s*include\s*[<"]curl/' -- *

echo "$((5 - violations)) passed, $violations failed"
[[ "$violations" -eq 0 ]]
