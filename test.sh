#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# The tree follows the committed .clang-format; scripts/format.sh mends a difference.
./scripts/format.sh --check
build=${VEXILLA_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVEXILLA_SANITIZE=ON -DVEXILLA_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"

# The browser build's tests, a separate step: they run where its toolchain is installed
# (scripts/install-deps.sh --web; its SDL family is built once per machine into a cache keyed by
# the pinned versions, see scripts/web). VEXILLA_WEB_TESTS=0 leaves them out, and so does a run
# given ctest arguments (a selection of the desktop's tests).
if [ $# -eq 0 ] && [ "${VEXILLA_WEB_TESTS:-1}" != 0 ]; then
  if tests/web/run.sh --available; then
    tests/web/run.sh
  else
    echo "test.sh: the browser tests need scripts/install-deps.sh --web; left out"
  fi
fi
