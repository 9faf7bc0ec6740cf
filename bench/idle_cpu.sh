#!/usr/bin/env bash
# The windowed program's CPU use on each still screen and while its window is hidden, in percent
# of one core (CPU seconds of the process per wall second). It runs under its own Xvfb display; a
# fresh program and data folder for each screen, brought there by a script (after which the
# window's own loop runs as for a player).
#   bench/idle_cpu.sh [PROGRAM] [SCREEN ...]
# PROGRAM defaults to build/bench/host/desktop/vexilla (built when missing); SCREENs default to
# all of those below. VEXILLA_IDLE_SECONDS (default 5) is the length of each measurement,
# VEXILLA_IDLE_SETTLE (default 3) the seconds a screen gets to settle (a scroll bar fades, a panel
# slides in). Prints one line a screen:
#   idle_cpu_percent/SCREEN X
# and idle_cpu_hidden_percent Y for the main menu with its window unmapped.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-}
[ $# -gt 0 ] && shift
seconds=${VEXILLA_IDLE_SECONDS:-5}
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

all_screens="main-menu main-menu-ring submenu submenu-ring multiple multiple-ring letters-easy
letters-hard sequential flashcards flashcard-turned race result result-ring table table-ring card
settings language-dialog reset-dialog review review-question"

# The script lines that bring a fresh program from its main menu to SCREEN.
screen_script() {
  case $1 in
    main-menu) ;;
    main-menu-ring) echo "key tab" ;;
    submenu) echo "tap-text @Africa-mode" ;;
    submenu-ring) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "key tab" ;;
    multiple) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Multiple" ;;
    multiple-ring) screen_script multiple; printf '%s\n' "wait 1" "key tab" ;;
    letters-easy) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Easy" ;;
    letters-hard) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Hard" ;;
    sequential) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Sequential" ;;
    flashcards) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Flashcards" ;;
    flashcard-turned) screen_script flashcards; printf '%s\n' "wait 1" "tap-name show" ;;
    race) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Time" ;;
    result)
      screen_script multiple
      printf '%s\n' "wait 1" "answer wrong" "wait 0.4" "answer wrong" "wait 0.4" "answer wrong" \
        "wait 3" "expect-name result"
      ;;
    result-ring) screen_script result; echo "key tab" ;;
    table) printf '%s\n' "tap-text @Africa-mode" "wait 0.6" "tap-text @Table" ;;
    table-ring) screen_script table; printf '%s\n' "wait 1" "key tab" ;;
    card) screen_script table; printf '%s\n' "wait 1" "tap-label Angola" ;;
    settings) echo "tap-text @Settings" ;;
    language-dialog) printf '%s\n' "tap-text @Settings" "wait 0.8" "tap-text @Language" ;;
    reset-dialog) printf '%s\n' "tap-text @Asia-mode" "wait 0.6" "tap-text @Reset Progress" ;;
    review) echo "tap-text @Learn" ;;
    review-question) printf '%s\n' "tap-text @Learn" "wait 0.8" "tap-name learn-Africa" ;;
    *) echo "idle_cpu.sh: no screen '$1' (screens: $all_screens)" >&2; return 1 ;;
  esac
}

screens=${*:-$all_screens}
for screen in $screens; do screen_script "$screen" >/dev/null; done

work=$(mktemp -d)
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
xvfb_pid= game_pid=
stop_game() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null || true
  fi
  game_pid=
}
cleanup() {
  stop_game
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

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

# Starts the program on SCREEN and waits until its script has brought it there.
open_screen() {
  local screen=$1 log=$work/$1.log
  { echo "wait 1.5"; screen_script "$screen"; echo "wait 0.2"; echo "stats"; } >"$work/$screen.script"
  rm -rf "$work/data"
  : >"$log"
  # Line-buffered, so that an older program (which did not flush its script's lines) can be
  # compared too.
  stdbuf -oL "$program" --data-dir "$work/data" --lang en --seed 1 --script "$work/$screen.script" >"$log" 2>&1 &
  game_pid=$!
  for _ in $(seq 300); do
    grep -q "wall-us=" "$log" && return 0
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$log" >&2
  echo "idle_cpu.sh: the script for $screen did not reach its screen" >&2
  return 1
}

for screen in $screens; do
  open_screen "$screen"
  sleep "$settle"
  echo "idle_cpu_percent/$screen $(measure)"
  if [ "$screen" = main-menu ]; then
    window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1 || true)
    if [ -n "$window" ]; then
      xdotool windowunmap "$window"
      sleep 0.5
      echo "idle_cpu_hidden_percent $(measure)"
    fi
  fi
  stop_game
done
