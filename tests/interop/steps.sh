# Shared by the interop scripts: skip without Mono, and count named steps.
#   require_mono; step "what" command...; finish

require_mono() {
  if ! command -v mono >/dev/null || ! command -v mcs >/dev/null; then
    echo "mono or mcs not installed (Debian: mono-runtime mono-mcs): skipped"
    exit 77
  fi
}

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

finish() {
  echo "$passed passed, $failed failed"
  [[ "$failed" -eq 0 ]]
}
