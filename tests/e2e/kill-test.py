#!/usr/bin/env python3
"""Kills the headless program with SIGKILL at random moments while a script plays, and checks
what each kill left on disk.

The script (kill.script) plays every kind of mode and the review path; it prints a `screen` line
just before each answer, so the output tells how many answers were finished when the program
died. The program runs with VEXILLA_SAVE_TRACE, which copies every file it is about to put in
place of a saved one, so the test knows every state that was ever committed. After each kill:

- every saved file parses as a property list;
- each holds the latest state the program committed or the one before it (the kill fell between
  the copy and the rename), never anything else;
- the flag statistics hold every finished answer: at most the answer being given is lost;
- the program starts again on what was left, reads it without complaint and its own saves
  leave no temporaries behind.

    kill-test.py --binary vexilla --script kill.script --work DIR [--kills N] [--seed S]

VEXILLA_KILLS in the environment overrides --kills (hundreds for a long local run).
"""

import argparse
import concurrent.futures
import os
import plistlib
import random
import shutil
import signal
import subprocess
import sys
import threading
import time

SAVED_FILES = ("data2.dat", "flag-statistics.plist", "settings.plist")
# Lines that mean a saved file was not usable when the program started again.
COMPLAINTS = ("cannot be read", "is kept as", "was not saved", "could not")


def command(binary, data, script):
    return [binary, "--headless", "--seed", "1", "--lang", "en", "--data-dir", data,
            "--script", script]


def environment(trace):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    env["VEXILLA_SAVE_TRACE"] = trace
    return env


def answers_begun(output):
    return sum(1 for line in output.splitlines() if ": screen " in line)


def answers_saved(data):
    path = os.path.join(data, "flag-statistics.plist")
    if not os.path.exists(path):
        return 0
    with open(path, "rb") as f:
        statistics = plistlib.load(f)
    return sum(record["asked"] for record in statistics["flags"].values())


def committed_states(trace, name):
    """The bytes of every state of `name` the program committed, oldest first."""
    copies = sorted(f for f in os.listdir(trace) if f.split("-", 1)[1] == name)
    states = []
    for copy in copies:
        with open(os.path.join(trace, copy), "rb") as f:
            states.append(f.read())
    return states


def check_files(data, trace):
    """Problems with the saved files against the states committed; empty when all is well."""
    problems = []
    for name in SAVED_FILES:
        path = os.path.join(data, name)
        states = committed_states(trace, name)
        if not os.path.exists(path):
            if states:
                problems.append(f"{name} is missing though {len(states)} states were committed")
            continue
        with open(path, "rb") as f:
            content = f.read()
        try:
            plistlib.loads(content)
        except Exception as error:  # any parse failure is the fault being looked for
            problems.append(f"{name} does not parse: {error}")
            continue
        if content not in states[-2:]:
            problems.append(f"{name} is none of the last two of its {len(states)} committed states")
    return problems


def restart(binary, data, work):
    """Starts the program on what a kill left; problems found, empty when it was used as it is."""
    script = os.path.join(work, "restart.script")
    process = subprocess.Popen(command(binary, data, script),
                               env=environment(data + "-restart-trace"), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    _, errors = process.communicate(timeout=120)
    problems = []
    if process.returncode != 0:
        problems.append(f"the restart ended with status {process.returncode}: {errors.strip()}")
    problems += [f"the restart said: {line}" for line in errors.splitlines()
                 if any(word in line for word in COMPLAINTS)]
    # A temporary of the killed run may wait for the next save of its file; the restart's own
    # saves leave none.
    problems += [f"a temporary was left: {f}" for f in os.listdir(data)
                 if f".tmp-{process.pid}-" in f]
    return problems


def play(binary, script, work, number, moment):
    """One run, killed at `moment` (none when it is None): `extra` seconds after the program
    began answer `answer`. What it left and said."""
    folder = os.path.join(work, f"run-{number}")
    data = os.path.join(folder, "data")
    trace = os.path.join(folder, "trace")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(data)
    os.makedirs(trace)
    started = time.monotonic()
    with open(os.path.join(folder, "stderr"), "w+") as errors:
        process = subprocess.Popen(command(binary, data, script), env=environment(trace),
                                   stdout=subprocess.PIPE, stderr=errors, text=True)
        lines = []
        killer = None
        if moment is None:
            lines.append(process.stdout.read())
        else:
            answer, extra = moment
            # The kill comes at its moment whether or not the program prints again.
            def kill():
                try:
                    process.send_signal(signal.SIGKILL)
                except ProcessLookupError:
                    pass
            if answer == 0:
                killer = threading.Timer(extra, kill)
                killer.start()
            for line in process.stdout:
                lines.append(line)
                if killer is None and answers_begun(line) and answers_begun("".join(lines)) == answer:
                    killer = threading.Timer(extra, kill)
                    killer.start()
        process.wait(timeout=600)
        if killer:
            killer.cancel()
        errors.seek(0)
        said = errors.read()
    return {"number": number, "data": data, "trace": trace,
            "killed": process.returncode == -signal.SIGKILL, "status": process.returncode,
            "output": "".join(lines), "errors": said, "seconds": time.monotonic() - started}


def check(run, binary, work):
    problems = check_files(run["data"], run["trace"])
    begun = answers_begun(run["output"])
    try:
        saved = answers_saved(run["data"])
    except Exception as error:
        problems.append(f"the flag statistics cannot be read: {error}")
        saved = None
    # Answer k is given right after its line: the ones before it were finished and saved.
    finished = max(begun - 1, 0) if run["killed"] else begun
    if saved is not None and not finished <= saved <= begun:
        problems.append(f"{saved} answers saved; {finished} were finished, {begun} begun")
    if not run["killed"] and run["status"] != 0:
        problems.append(f"the run ended with status {run['status']}: {run['errors'].strip()}")
    if not problems:
        problems = restart(binary, run["data"], work)
    return begun, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    kills = int(os.environ.get("VEXILLA_KILLS", args.kills))
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    chooser = random.Random(seed)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    with open(os.path.join(args.work, "restart.script"), "w") as f:
        f.write("wait 0.5\nquit\n")

    # A whole run first: how long the script takes, and that it passes and keeps every answer.
    whole = play(args.binary, args.script, args.work, 0, None)
    total, problems = check(whole, args.binary, args.work)
    if problems or total == 0:
        print(whole["output"] + whole["errors"])
        print("the whole run failed: " + ("; ".join(problems) or "it gave no answers"))
        return 1
    print(f"whole run: {total} answers in {whole['seconds']:.1f} s; seed {seed}, {kills} kills")

    # Moments spread over the whole script, whatever the speed of the machine: a random time
    # after a random answer began (0: from the start).
    gap = whole["seconds"] / total
    moments = [(chooser.randint(0, total), chooser.uniform(0, 2 * gap)) for _ in range(kills)]
    failures = 0
    begun_at_kill = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = [pool.submit(play, args.binary, args.script, args.work, i + 1, moment)
                for i, moment in enumerate(moments)]
        for future in runs:
            run = future.result()
            begun, problems = check(run, args.binary, args.work)
            begun_at_kill.append(begun)
            state = "killed" if run["killed"] else "finished before the kill"
            if problems:
                failures += 1
                print(f"run {run['number']} ({state} after {begun} answers begun):")
                for problem in problems:
                    print(f"  {problem}")
            else:
                shutil.rmtree(os.path.dirname(run["data"]), ignore_errors=True)
    print(f"{kills} kills (answers begun at the kill: min {min(begun_at_kill, default=0)}, "
          f"max {max(begun_at_kill, default=0)}); {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
