#!/usr/bin/env bash
# check-includes.sh SOURCE_DIR
# The layers' include rules, which the link check cannot see: the engine
# never includes the game, its core never includes a back end, neither the
# engine core nor the game includes a platform library's headers, and inside
# the game the arrows point down: data at the bottom, the parts above it
# (each including only the parts below it), the scene assembly on top.
set -euo pipefail
cd "$1"

passed=0
failed=0
# check RULE GREP-ARGUMENTS...: the rule holds when grep finds nothing.
check() {
  local rule="$1"
  shift
  local found
  found=$(grep -rnE --include='*.h' --include='*.cpp' "$@" || true)
  if [[ -n "$found" ]]; then
    echo "$rule:"
    echo "$found"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
}

include='^\s*#\s*include\s*[<"]'
backends='engine/(headless|sdl|curl)/'
core_only=(--exclude-dir=headless --exclude-dir=sdl --exclude-dir=curl)

check "the engine includes the game" -e "${include}game/" engine
check "the engine core includes a back end" -e "${include}${backends}" engine "${core_only[@]}"
check "the engine core or the game includes a platform library" \
  -e "${include}(SDL|curl/|sqlite3|boost/beast)" engine game "${core_only[@]}"
check "the game includes a back end or a program" -e "${include}(${backends}|app/|server/)" game
check "a source names an include by a relative path" -e "${include}[^>\"]*\.\./" engine game app
# The HTTP transport is one back end's business; everyone else asks the
# engine's interface, so curl can be swapped or faked without touching them.
check "curl is included outside engine/curl" -e "${include}curl/" engine game app server tests --exclude-dir=curl
# Gold changes in play only through the money counter; the key that writes a
# ledger's gold directly is for code that builds accounts outside play.
check "a part of the game writes gold around the money counter" \
  -e "${include}game/data/account/gold_key_for_tools\.h" game --exclude-dir=data

# The game's folders and the folders each one may include besides itself and
# the engine. A folder that is not in this table fails, so that a new one
# takes its place in the order before it holds code.
declare -A may_include=(
  [data]=""
  [context]="data"
  [presentation]="context data"
  [play]="presentation context data"
  [economy]="play presentation context data"
  [cameras]="play presentation context data"
  [quests]="play economy presentation context data"
  [online]="play economy presentation context data"
  [modes]="play economy presentation context data"
  [scene]="play economy cameras quests online modes presentation context data"
)

for folder in game/*/; do
  part=$(basename "$folder")
  if [[ ! -v may_include[$part] ]]; then
    echo "game/$part is not in the table of the game's folders in $0"
    failed=$((failed + 1))
    continue
  fi
  allowed="$part"
  for below in ${may_include[$part]}; do allowed+="|$below"; done
  found=$(grep -rnE --include='*.h' --include='*.cpp' -e "${include}game/" "game/$part" |
    grep -vE "^[^:]+:[0-9]+:${include#^}game/(${allowed})/" || true)
  if [[ -n "$found" ]]; then
    echo "game/$part includes a folder other than ${allowed//|/, }:"
    echo "$found"
    failed=$((failed + 1))
  else
    passed=$((passed + 1))
  fi
done

echo "$passed passed, $failed failed"
[[ "$failed" -eq 0 ]]
