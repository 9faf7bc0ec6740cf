#!/usr/bin/env bash
# The windowed program's CPU use on a still screen and while its window is hidden, in percent of
# one core (CPU seconds of the process per wall second). It runs under its own Xvfb display.
#   bench/idle_cpu.sh [PROGRAM]     default: build/bench/host/desktop/vexilla (built when missing)
# VEXILLA_IDLE_SECONDS (default 10) is the length of each measurement, VEXILLA_IDLE_SETTLE
# (default 3) the seconds the first screen gets to settle. Prints:
#   idle_cpu_still_percent X
#   idle_cpu_hidden_percent Y
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
seconds=${VEXILLA_IDLE_SECONDS:-10}
settle=${VEXILLA_IDLE_SETTLE:-3}
if [ -z "$program" ]; then
  build=${VEXILLA_BENCH_BUILD_DIR:-build/bench}
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVEXILLA_TESTS=OFF -DVEXILLA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target vexilla >/dev/null
  program=$build/host/desktop/vexilla
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle_cpu.sh: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
xvfb_pid= game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

"$program" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/game.log" >&2; echo "idle_cpu.sh: no window appeared" >&2; exit 1; }
sleep "$settle"

ticks_per_second=$(getconf CLK_TCK)
# CPU ticks (user + system) of the game so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.2f\n", 100 * t / hz / s }'
}
echo "idle_cpu_still_percent $(measure)"
xdotool windowunmap "$window"
sleep 0.5
echo "idle_cpu_hidden_percent $(measure)"
