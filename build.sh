#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh play   install what is missing, build, and run the game
#   ./build.sh test   install what is missing, build, and run every test
#   ./build.sh check  the same tests in the debug, release and sanitizer
#                     builds, one after the other (the long window sessions
#                     in debug only), then every fuzz target built and run
#                     a few seconds, as CI runs them
# Packages come from Debian with apt-get (through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"

# Everything the build and the game need, as Debian packages.
PACKAGES=(
  g++ cmake ninja-build pkg-config
  libpugixml-dev libglm-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libsqlite3-dev libpq-dev libhiredis-dev
  libicu-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-dejavu-core fonts-nanum
  libinih-dev
)
# The tests also check the save files against Mono's BinaryFormatter, and
# play the window under a virtual display with a pointer and screenshots, and
# validate the installed desktop entry and AppStream metadata.
TEST_PACKAGES=(mono-runtime mono-mcs xvfb xdotool imagemagick appstream desktop-file-utils)
# The server's scale-out test starts its own PostgreSQL and Redis; its
# benchmark measures against nginx with wrk.
TEST_PACKAGES+=(postgresql redis-server curl nginx-light wrk)
# The check also builds the fuzz targets with clang and libFuzzer (the
# compiler's runtime libraries) and runs each a few seconds; the symbolizer
# names the lines of a finding.
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)
FUZZ_SECONDS=5

say() { printf '==> %s\n' "$*"; }

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "There is no sudo here; as root, run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  say "Installing ${missing[*]}"
  # C.UTF-8 is always there; the caller's locale may not be installed yet, and
  # Perl in the package scripts would warn about that.
  local apt=("${sudo[@]}" env LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive apt-get)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

cores() { nproc 2>/dev/null || echo 2; }

# build PRESET [TARGET...]: everything, or only the named targets.
build() {
  local preset=$1
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  say "Configuring ($preset)"
  cmake --preset "$preset" >/dev/null
  say "Building ($preset)"
  cmake --build --preset "$preset" --parallel "$(cores)" "${targets[@]}"
}

# build_and_test PRESET [CTEST ARGUMENTS...]: the preset's build and its
# tests, with the test preset of the same name.
build_and_test() {
  local preset=$1
  shift
  build "$preset"
  say "Running the tests ($preset)"
  ctest --preset "$preset" --parallel "$(cores)" "$@"
}

case "${1:-}" in
  play)
    install_missing "${PACKAGES[@]}"
    build release quorvane quorvane-server
    # shellcheck source=scripts/local_server.sh
    source scripts/local_server.sh
    local_server_start build/release/server/quorvane-server
    trap local_server_stop EXIT
    say "Playing against the local game server at $LOCAL_SERVER_URL"
    # Flags after play go to the game; a --server-url among them wins.
    QUORVANE_ASSETS="$PWD/assets" build/release/app/desktop/quorvane --server-url "$LOCAL_SERVER_URL" "${@:2}"
    ;;
  test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build_and_test debug
    ;;
  check)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    # Each build finds faults the others miss: the optimiser's warnings in
    # release, memory and undefined-behaviour errors under the sanitizers,
    # and inputs no test thought of under the fuzzer.
    # The long window sessions play the same code by the clock for minutes:
    # they run in the debug build, the others play the first start.
    build_and_test debug
    for preset in release asan; do build_and_test "$preset" --label-exclude long_session; done
    say "Fuzzing each target for $FUZZ_SECONDS s (fuzz)"
    CMAKE_BUILD_PARALLEL_LEVEL="$(cores)" fuzz/run-fuzz.sh --all "$FUZZ_SECONDS"
    ;;
  *)
    echo "usage: $0 play|test|check" >&2
    exit 2
    ;;
esac
