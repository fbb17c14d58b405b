#!/usr/bin/env bash
# check-symbols.sh ARCHIVE...
# The core archives call no platform library: a declaration copied by hand
# would slip past the include check and the link closure, but not past the
# archive's undefined symbols.
set -euo pipefail

violations=0
for archive in "$@"; do
  found=$(nm --undefined-only --format=just-symbols "$archive" | grep -E '^(curl_|Curl_|SDL_|Mix_|sqlite3_)' || true)
  if [[ -n "$found" ]]; then
    echo "$(basename "$archive") calls a platform library:"
    echo "$found" | sort -u
    violations=$((violations + 1))
  fi
done

echo "$(($# - violations)) passed, $violations failed"
[[ "$violations" -eq 0 ]]
