#!/usr/bin/env bash
# Builds the game with ThreadSanitizer in its own folder and runs the tests in which the host's
# thread calls the native entry points while the main thread ticks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEXILLA_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVEXILLA_TSAN=ON -DVEXILLA_WERROR=ON \
      -DVEXILLA_BENCH=OFF >/dev/null
cmake --build "$build" -j "${VEXILLA_JOBS:-8}" --target app_tests
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$build/tests/app_tests" --gtest_filter='NativeEntryPointsTest.*:Levels/TrimLevelTest.*' \
    --gtest_repeat="${VEXILLA_TSAN_REPEAT:-20}"
