#!/usr/bin/env python3
"""Checks that a run which plays nothing leaves the saved files untouched.

The program is started once on a data folder (fresh, or a copy of a prepared one) so that its
files exist, then twice more with a script that only opens screens and leaves them again. Each of
those runs asks for saves (a screen left, the end of the run) but changes nothing, so after it
every saved file must have the same bytes, the same modification time and the same inode (a
rewrite puts a new file in place), and no file may have been added.

    untouched-test.py --binary vexilla --script untouched.script --work DIR [--fixture DIR]
"""

import argparse
import os
import shutil
import subprocess
import sys

SAVED_FILES = ("data2.dat", "flag-statistics.plist", "settings.plist")


def run(binary, data, script):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    process = subprocess.run([binary, "--headless", "--seed", "1", "--lang", "en", "--data-dir",
                              data, "--script", script], env=env, capture_output=True, text=True,
                             timeout=300)
    if process.returncode != 0:
        raise RuntimeError(f"status {process.returncode}: {process.stdout}{process.stderr}")


def snapshot(data):
    """What each saved file is on disk: bytes, modification time and inode (None when absent)."""
    state = {}
    for name in SAVED_FILES:
        path = os.path.join(data, name)
        if os.path.exists(path):
            status = os.stat(path)
            with open(path, "rb") as f:
                state[name] = (f.read(), status.st_mtime_ns, status.st_ino)
        else:
            state[name] = None
    return state


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--fixture")
    args = parser.parse_args()
    data = os.path.join(args.work, "data")
    shutil.rmtree(args.work, ignore_errors=True)
    if args.fixture:
        shutil.copytree(args.fixture, data)
    else:
        os.makedirs(data)
    quit_script = os.path.join(args.work, "start.script")
    with open(quit_script, "w") as f:
        f.write("wait 0.5\nquit\n")

    run(args.binary, data, quit_script)
    before = snapshot(data)
    for name in ("data2.dat", "settings.plist"):
        if before[name] is None:
            print(f"the first run left no {name}")
            return 1
    problems = []
    for attempt in (1, 2):
        run(args.binary, data, args.script)
        after = snapshot(data)
        for name in SAVED_FILES:
            if before[name] is None and after[name] is not None:
                problems.append(f"run {attempt} wrote {name}, which was not there")
            elif before[name] is not None and after[name] is None:
                problems.append(f"run {attempt} removed {name}")
            elif before[name] != after[name]:
                what = "its bytes" if before[name][0] != after[name][0] else "not its bytes"
                problems.append(f"run {attempt} rewrote {name} ({what} changed)")
        problems += [f"run {attempt} left {f}" for f in os.listdir(data) if ".tmp-" in f]
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problems in two runs that played nothing")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
