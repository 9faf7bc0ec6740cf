#!/usr/bin/env bash
# Builds the game with ThreadSanitizer in its own folder and runs the tests in which the host's
# thread calls the native entry points while the main thread ticks, those in which the memory
# model is fitted on a worker thread while answers are recorded and the review screen ticks, then
# the program itself ended by each quit signal.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEXILLA_TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVEXILLA_TSAN=ON -DVEXILLA_WERROR=ON \
      -DVEXILLA_BENCH=OFF >/dev/null
cmake --build "$build" -j "${VEXILLA_JOBS:-8}" --target app_tests quiz_tests play_tests vexilla
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
"$build/tests/app_tests" --gtest_filter='NativeEntryPointsTest.*:Levels/TrimLevelTest.*' \
    --gtest_repeat="${VEXILLA_TSAN_REPEAT:-20}"
"$build/tests/quiz_tests" --gtest_filter='FlagStatisticsTest.ALargeFitRunsOnAWorkerThread*' \
    --gtest_repeat=3
"$build/tests/play_tests" --gtest_filter='ReviewLayerTest.AFitOnTheWorkerThread*' \
    --gtest_repeat=3

# The program itself under ThreadSanitizer, ended by each quit signal at moments from its start-up
# to its loop: in a window when xvfb-run is there (SDL's video set-up is where the signal thread's
# quit request used to race), else headless. Each run must end saved (status 0) without a report.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TSAN_OPTIONS=halt_on_error=0
printf 'wait 600\nquit\n' >"$work/long.script"
program="$PWD/$build/host/desktop/vexilla"
signals() {
  local status=0
  for delay in 0.05 0.2 0.5 1 2; do
    for signal in TERM HUP QUIT INT; do
      rm -rf "$work/data"
      "$program" --seed 1 --lang en --data-dir "$work/data" "$@" 2>"$work/err" &
      local pid=$!
      sleep "$delay"
      kill "-$signal" "$pid" 2>/dev/null || true
      local code=0
      wait "$pid" || code=$?
      if [ "$code" -ne 0 ] || grep -q ThreadSanitizer "$work/err"; then
        echo "SIG$signal after $delay s: exit $code"
        cat "$work/err"
        status=1
      fi
    done
  done
  return "$status"
}
if command -v xvfb-run >/dev/null; then
  # xvfb-run is a POSIX shell script: the function travels as a script of its own.
  { declare -p program work; declare -f signals; echo 'signals'; } >"$work/signals.sh"
  env -u SDL_VIDEODRIVER xvfb-run -a bash "$work/signals.sh"
else
  signals --headless --script "$work/long.script"
fi
