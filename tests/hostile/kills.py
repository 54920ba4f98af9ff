"""Kills while saving: the bot playing (its game overs save the high score)
and the game toggling its sound switch (each toggle saves) share one data
folder, and each run is killed with SIGKILL at a random moment. After every
kill the store and its backup must be whole JSON objects and the high score
on disk never lower than before, and unfinished saves must not pile up."""
import os
import random
import shutil
import signal
import subprocess
import time

from common import quiet_env, scratch
from saves import strict_json

SOUND_SWITCH = (850, 680)  # design points, y up


def toggling_script(folder, taps):
    path = os.path.join(folder, "toggle.txt")
    with open(path, "w") as f:
        f.write("wait 0.5\n")
        for _ in range(taps):
            f.write(f"down {SOUND_SWITCH[0]} {SOUND_SWITCH[1]}\nup {SOUND_SWITCH[0]} {SOUND_SWITCH[1]}\nwait 0.05\n")
    return path


def on_disk(data):
    """The store and backup as read now: (members or None, backup members or None, present?)."""
    def read(name):
        path = os.path.join(data, name)
        if not os.path.exists(path):
            return None, False
        with open(path, "rb") as f:
            return strict_json(f.read()), True
    return read("store.json"), read("store.json.bak")


def kill_after(argv, seconds):
    """Starts the program and kills it after `seconds`; its exit status, or None when killed."""
    process = subprocess.Popen(argv, env=quiet_env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        _, err = process.communicate(timeout=seconds)
        return process.returncode, err.decode(errors="replace")
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGKILL)
        _, err = process.communicate()
        return None, err.decode(errors="replace")


def chain(programs, findings, number, kills):
    """One data folder, `kills` runs of the bot and the game by turns, each killed at random."""
    rng = random.Random(number)
    data = scratch(f"kill{number}")
    script = toggling_script(data, 40)
    best = 0
    had_store = False
    killed_runs = 0
    for i in range(kills):
        if i % 2 == 0:
            name = "bot"
            argv = [programs.bot, "--policy", "mixed", "--stages", str(rng.randint(10, 120)),
                    "--seed", str(rng.randint(0, 1 << 30)), "--data-dir", data]
            moment = rng.uniform(0.005, 0.6)
        else:
            name = "game"
            argv = [programs.loorush, "--headless", "--script", script, "--data-dir", data]
            moment = rng.uniform(0.002, 0.07)  # the whole run takes some 60 ms
        status, err = kill_after(argv, moment)
        (store, store_there), (backup, backup_there) = on_disk(data)
        problems = []
        if status not in (None, 0):
            problems.append(f"ended by itself with status {status}: {err.strip()[-300:]!r}")
        if store_there and store is None:
            problems.append("store.json is not a whole JSON object")
        if backup_there and backup is None:
            problems.append("store.json.bak is not a whole JSON object")
        if had_store and not store_there:
            problems.append("store.json is gone")
        # A kill may leave one unfinished save of each kind; the next start removes them.
        unfinished = [n for n in os.listdir(data) if ".tmp" in n]
        if len(unfinished) > 2:
            problems.append(f"unfinished saves pile up: {unfinished}")
        high = store.get("highScore", 0) if store else 0
        if store is not None and high < best:
            problems.append(f"the high score went down from {best} to {high}")
        had_store = had_store or store_there
        best = max(best, high)
        killed = "killed" if status is None else "ended"
        killed_runs += status is None
        findings.case("kill", f"chain {number} run {i} ({name}, {killed} after {moment:.3f} s)", not problems,
                      "; ".join(problems))
    shutil.rmtree(data, ignore_errors=True)
    return best, killed_runs


def hostile(programs, findings, smoke, pool, kills):
    chains = 3
    ends = list(pool.map(lambda n: chain(programs, findings, n, max(2, 2 * kills // chains)), range(chains)))
    print(f"kill: {sum(k for _, k in ends)} runs killed, the others ended by themselves; "
          f"the high scores the chains reached: {[best for best, _ in ends]}")
