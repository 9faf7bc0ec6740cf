#!/usr/bin/env bash
# Builds the benchmarks in Release in their own folder and runs every bench_* program, printing
# one line per figure: `name median_us p99_us  what one call is (what one sample is)`. Each
# repetition of a benchmark is one sample: the mean time of the calls it ran, or one call when a
# benchmark that measures single calls (a frame) sets Iterations(1) and its own repetitions.
# Every benchmark says what one call is with state.SetLabel. The last figure is the start-up of
# the `vexilla` program to its first headless frame.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEXILLA_BENCH_BUILD_DIR:-build/bench}
repetitions=${VEXILLA_BENCH_REPETITIONS:-25}
startups=${VEXILLA_BENCH_STARTUPS:-20}
filter=${1:-}

./scripts/install-deps.sh >/dev/null
mkdir -p "$build"
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVEXILLA_TESTS=OFF -DVEXILLA_BENCH=ON &&
       cmake --build "$build" -j "$(nproc)"; } >"$build/bench-build.log" 2>&1; then
  tail -40 "$build/bench-build.log" >&2
  echo "bench/run.sh: the build failed (log: $build/bench-build.log)" >&2
  exit 1
fi

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  if [ -n "$filter" ] && [[ "$name" != *"$filter"* ]]; then continue; fi
  "$program" --benchmark_repetitions="$repetitions" --benchmark_format=json \
    --benchmark_out_format=json --benchmark_out="$results/$name.json" >/dev/null
done

python3 - "$results" <<'PY'
import json, math, pathlib, re, sys

def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[max(0, math.ceil(fraction * len(ordered)) - 1)]

scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    samples, calls, labels = {}, {}, {}
    for run in json.loads(path.read_text())["benchmarks"]:
        if run.get("run_type") != "iteration" or run.get("error_occurred"):
            continue
        name = re.sub(r"/(iterations|repeats|min_time|real_time|manual_time)(:[^/]*)?", "",
                      run["run_name"])
        samples.setdefault(name, []).append(run["real_time"] * scale[run["time_unit"]])
        calls.setdefault(name, []).append(run["iterations"])
        labels[name] = run.get("label", "")
    for name, values in samples.items():
        count = sorted(calls[name])[len(calls[name]) // 2]
        sample = "one call" if count == 1 else f"mean of {count} calls"
        if not labels[name]:
            print(f"bench/run.sh: {name} does not say what one call is (state.SetLabel)",
                  file=sys.stderr)
        print(f"{name} {percentile(values, 0.5):.1f} {percentile(values, 0.99):.1f}  "
              f"{labels[name] or '?'} ({sample})")
PY

if [ -z "$filter" ] || [[ "engine_startup" == *"$filter"* ]]; then
  python3 - "$build/host/desktop/vexilla" "$startups" <<'PY'
import math, subprocess, sys, tempfile, time, pathlib
program, count = sys.argv[1], int(sys.argv[2])
with tempfile.TemporaryDirectory() as folder:
    script = pathlib.Path(folder) / "first-frame.script"
    script.write_text("wait 0.0167\nquit\n")
    samples = []
    for _ in range(count):
        start = time.perf_counter()
        subprocess.run([program, "--headless", "--data-dir", folder, "--script", str(script)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples.append((time.perf_counter() - start) * 1e6)
samples.sort()
p = lambda f: samples[max(0, math.ceil(f * len(samples)) - 1)]
print(f"engine_startup_first_frame {p(0.5):.1f} {p(0.99):.1f}  "
      "the vexilla --headless process from start to its first frame and exit (one call)")
PY
fi

if [ -z "$filter" ] || [[ "startup_main_menu" == *"$filter"* ]]; then
  python3 - "$build/host/desktop/vexilla" "$build/bench/bare_sdl_first_frame" "$startups" <<'PY'
# Process start to the first frame of the interactive main menu (the loading screen has read the
# string tables of the language in use and the 6 databases, and the fade to the menu is over),
# against a bare SDL program doing the same kind of work (fonts, a background picture, labels) to
# its first frame. Both print the wall-clock time of that frame; the
# sample is that time minus the moment just before the process was started. Frames are stepped
# without sleeping, so the 0.1 s of the fade itself are not in the figure.
# The processor time of each process (user and system) to that frame, as the process reports it,
# and of the whole process (start to exit) are given too: on a busy machine they vary much less
# than the wall-clock figure. And the wall time from the game's frame to the end of its process
# (the script quits right after that frame).
import math, re, resource, subprocess, sys, tempfile, time, pathlib
game, bare, count = sys.argv[1], sys.argv[2], int(sys.argv[3])

def children_cpu_us():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (usage.ru_utime + usage.ru_stime) * 1e6

def sample(command, cpu, cpu_to_frame, exit_us=None):
    before = children_cpu_us()
    start = time.time_ns() // 1000
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    end = time.time_ns() // 1000
    cpu.append(children_cpu_us() - before)
    found = re.search(r"wall-us=(\d+)(?: rss-kb=(\d+))? cpu-us=(\d+)", output)
    if not found:
        sys.exit(f"bench/run.sh: no figures from {command[0]}: {output}")
    cpu_to_frame.append(int(found.group(3)))
    if exit_us is not None:
        exit_us.append(end - int(found.group(1)))
    return int(found.group(1)) - start, int(found.group(2) or 0)

game_us, game_kb, bare_us, game_cpu, bare_cpu = [], [], [], [], []
game_frame_cpu, bare_frame_cpu, game_exit, game_exit_fresh = [], [], [], []
with tempfile.TemporaryDirectory() as folder:
    script = pathlib.Path(folder) / "main-menu.script"
    script.write_text("wait 0.15\nexpect-screen MainMenu\nstats\nquit\n")
    for i in range(count):
        data = pathlib.Path(folder) / f"data-{i}"
        command = [game, "--headless", "--lang", "en", "--data-dir", str(data), "--script", str(script)]
        us, kb = sample(command, game_cpu, game_frame_cpu, game_exit_fresh)
        game_us.append(us)
        game_kb.append(kb)
        bare_us.append(sample([bare], bare_cpu, bare_frame_cpu)[0])
        # The same start again, with the data folder the first one left: the exit has nothing
        # new to save.
        sample(command, [], [], game_exit)
p = lambda values, f: sorted(values)[max(0, math.ceil(f * len(values)) - 1)]
ratio = p(game_us, 0.5) / p(bare_us, 0.5)
print(f"startup_main_menu_first_frame {p(game_us, 0.5):.1f} {p(game_us, 0.99):.1f}  "
      f"vexilla --headless from process start to the first frame of the interactive main menu, "
      f"{ratio:.2f} x the bare SDL program (one call)")
print(f"startup_bare_sdl_first_frame {p(bare_us, 0.5):.1f} {p(bare_us, 0.99):.1f}  "
      "a bare SDL program from process start to its first 720x1280 software-rendered frame (one call)")
print(f"startup_main_menu_resident_kb {p(game_kb, 0.5):.1f} {p(game_kb, 0.99):.1f}  "
      "resident memory of that game process at that frame, in kB, not microseconds (one call)")
print(f"startup_main_menu_process_cpu {p(game_cpu, 0.5):.1f} {p(game_cpu, 0.99):.1f}  "
      f"processor time of that whole game process, start to exit, "
      f"{p(game_cpu, 0.5) / p(bare_cpu, 0.5):.2f} x the bare SDL program's (one call)")
print(f"startup_bare_sdl_process_cpu {p(bare_cpu, 0.5):.1f} {p(bare_cpu, 0.99):.1f}  "
      "processor time of the bare SDL program, start to exit (one call)")
print(f"startup_main_menu_cpu_to_first_frame {p(game_frame_cpu, 0.5):.1f} {p(game_frame_cpu, 0.99):.1f}  "
      f"processor time of the game process from its start to the main menu's first frame, "
      f"{p(game_frame_cpu, 0.5) / p(bare_frame_cpu, 0.5):.2f} x the bare SDL program's to its frame (one call)")
print(f"startup_bare_sdl_cpu_to_first_frame {p(bare_frame_cpu, 0.5):.1f} {p(bare_frame_cpu, 0.99):.1f}  "
      "processor time of the bare SDL program from its start to its first frame (one call)")
print(f"startup_main_menu_frame_to_exit {p(game_exit, 0.5):.1f} {p(game_exit, 0.99):.1f}  "
      "wall time from the game's main-menu frame (its last) to the end of its process, with the "
      "data folder of an earlier run (one call)")
print(f"startup_main_menu_frame_to_exit_first_run {p(game_exit_fresh, 0.5):.1f} {p(game_exit_fresh, 0.99):.1f}  "
      "the same in a new data folder, where the exit writes the progress and the settings for the "
      "first time (one call)")
PY
fi

if [ -z "$filter" ] || [[ "six_continents" == *"$filter"* ]]; then
  python3 - "$build/host/desktop/vexilla" <<'PY'
# Resident memory after one game on each of the six continents (a multiple-choice game each,
# played to its result, back to the main menu), the flags of every continent having been shown.
import re, subprocess, sys, tempfile, pathlib
game = sys.argv[1]
lines = ["wait 0.5"]
for continent in ["Europe", "Asia", "NorthAmerica", "Africa", "Australia", "SouthAmerica"]:
    lines += [f"tap-text @{continent}-mode", "wait 0.4", "tap-text @Multiple", "wait 0.7",
              "expect-screen QuizScreen", "answer right", "wait 1.2"]
    lines += ["answer wrong", "wait 0.4"] * 3
    lines += ["wait 1.6", "expect-name result", "tap-text @Main Menu", "wait 0.7", "key back",
              "wait 0.5", "expect-screen MainMenu"]
lines += ["stats", "quit"]
with tempfile.TemporaryDirectory() as folder:
    script = pathlib.Path(folder) / "six-continents.script"
    script.write_text("\n".join(lines) + "\n")
    output = subprocess.run([game, "--headless", "--lang", "en", "--seed", "1", "--data-dir",
                             str(pathlib.Path(folder) / "data"), "--script", str(script)],
                            check=True, capture_output=True, text=True).stdout
found = re.search(r"rss-kb=(\d+)", output)
if not found:
    sys.exit(f"bench/run.sh: no figures from the six games: {output}")
kb = float(found.group(1))
print(f"six_continents_resident_kb {kb:.1f} {kb:.1f}  resident memory after one game on each of "
      "the six continents, back at the main menu, in kB, not microseconds (one call)")
PY
fi

if [ -z "$filter" ] || [[ "learning" == *"$filter"* ]]; then
  "$build/bench/learning_simulation" "${VEXILLA_LEARNING_SEEDS:-5}"
fi
