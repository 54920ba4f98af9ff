#!/usr/bin/env python3
"""The hostile run: damaged saves, kills while saving, a running game met from
outside (signals), bad command lines, odd
displays and asset folders, and links, against the built programs. Prints a
line for each fault found and a table of how many cases of each kind ran and
for how long; exits 1 when anything was found.

    run.py [--build build/release] [--smoke] [--only save,kill,...] [--kills N]
"""
import argparse
import os
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import command_lines  # noqa: E402
import displays  # noqa: E402
import kills  # noqa: E402
import links  # noqa: E402
import running  # noqa: E402
import saves  # noqa: E402
from common import Findings, Programs  # noqa: E402

KINDS = {"save": saves, "kill": kills, "running": running, "command line": command_lines, "display": displays,
         "link": links}


def main():
    parser = argparse.ArgumentParser(description="The hostile run against the built game.")
    parser.add_argument("--build", default="build/release", help="the CMake build folder")
    parser.add_argument("--smoke", action="store_true",
                        help="a few cases of each kind but links (whose clicks wait on a window), for ctest")
    parser.add_argument("--only", default="", help="comma-separated kinds: " + ", ".join(KINDS))
    parser.add_argument("--kills", type=int, default=300, help="kills of each program while it saves")
    parser.add_argument("--jobs", type=int, default=3, help="cases run at once")
    args = parser.parse_args()
    programs = Programs(args.build)
    chosen = [k.strip() for k in args.only.split(",") if k.strip()] or [
        kind for kind in KINDS if not (args.smoke and kind == "link")]
    for kind in chosen:
        if kind not in KINDS:
            parser.error(f"unknown kind '{kind}'")
    findings = Findings()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for kind in chosen:
            started = time.monotonic()
            module = KINDS[kind]
            if module is kills:
                kills.hostile(programs, findings, args.smoke, pool, 6 if args.smoke else args.kills)
            else:
                module.hostile(programs, findings, args.smoke, pool)
            findings.timed(kind, started)
            print(f"{kind}: {findings.cases.get(kind, 0)} cases in {findings.seconds[kind]:.0f} s", flush=True)
    print("\n| kind | cases | seconds |\n|---|---|---|")
    for kind in chosen:
        print(f"| {kind} | {findings.cases.get(kind, 0)} | {findings.seconds.get(kind, 0):.0f} |")
    print(f"\n{len(findings.faults)} faults found")
    return 1 if findings.faults else 0


if __name__ == "__main__":
    sys.exit(main())
