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

# The browser build's end-to-end tests are their own step, tests/web/run.sh: built cold (the SDL
# family for the browser, the game, Chromium's runs) they cost about ten minutes of two cores,
# more than the suite's time leaves. VEXILLA_WEB_TESTS=1 runs them here too, after the desktop's
# (they install their toolchain); a run given ctest arguments (a selection of the desktop's
# tests) leaves them out.
if [ $# -eq 0 ] && [ "${VEXILLA_WEB_TESTS:-0}" = 1 ]; then
  tests/web/run.sh
fi
