#!/usr/bin/env bash
# Every check a change must pass, the quickest to find a fault first:
#   ./test.sh [CTEST-ARGS]          formatting; the suite with AddressSanitizer and
#                                   UndefinedBehaviorSanitizer; the suite in an optimised build
#                                   without sanitizers; everything built with clang too; the
#                                   browser build's end-to-end tests
#   ./test.sh --quick [CTEST-ARGS]  the sanitizer suite alone
# CTEST-ARGS (such as -L play) go to the sanitizer suite only; the others always run whole.
# Warnings are errors in every build. VEXILLA_BUILD_ROOT (default build) holds the build
# folders, VEXILLA_JOBS (default: every core) sets the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")"
root=${VEXILLA_BUILD_ROOT:-build}
jobs=${VEXILLA_JOBS:-$(nproc)}
# The optimised build has the configuration that ships (Release, warnings as errors): it stands in
# for a separate release check. A cold run of .ci/run costs about 36 minutes of two cores: the
# three builds 23, the two suites 9, the packages 3.5.
optimised=$root/optimised
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# Runs one named step and says how long it took.
step() {
  local name=$1 started=$SECONDS
  shift
  echo "test.sh: $name"
  "$@"
  echo "test.sh: $name passed in $((SECONDS - started)) s"
}

# build FOLDER CMAKE-ARGS...: configures FOLDER and builds everything in it.
build() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -DVEXILLA_WERROR=ON "$@" >/dev/null
  cmake --build "$folder" -j "$jobs"
}

# suite FOLDER CTEST-ARGS...: runs the tests built in FOLDER.
suite() {
  local folder=$1
  shift
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" "$@"
}

sanitizers() {
  build "$root/test" -DCMAKE_BUILD_TYPE=Debug -DVEXILLA_SANITIZE=ON
  suite "$root/test" "$@"
}

# Without AddressSanitizer's quarantine a freed object's address comes back at once, and GCC
# warns differently when it inlines: the optimised suite finds what the sanitizer suite cannot.
optimised() {
  build "$optimised" -DCMAKE_BUILD_TYPE=Release
  suite "$optimised"
}

# clang warns about other things than GCC; building is enough to hear them.
clang_build() {
  build "$root/clang" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++
}

./scripts/install-deps.sh
if [ "${1:-}" = --quick ]; then
  shift
  step "sanitizer suite" sanitizers "$@"
  exit
fi
# The tree follows the committed .clang-format; scripts/format.sh mends a difference.
step "formatting" ./scripts/format.sh --check
step "sanitizer suite" sanitizers "$@"
step "optimised suite" optimised
step "clang build" clang_build

# The browser build's end-to-end tests, tests/web/run.sh, come last (they install their toolchain
# and browser). Built cold (the SDL family for the browser, the game, Chromium's runs) they cost
# about ten minutes of two cores; VEXILLA_WEB_TESTS=0 leaves them out, as CI does to keep its time,
# and a run given ctest arguments (a selection of the desktop's tests) leaves them out too.
if [ $# -eq 0 ] && [ "${VEXILLA_WEB_TESTS:-1}" = 1 ]; then
  step "browser tests" tests/web/run.sh
fi
