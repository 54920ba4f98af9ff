"""Links through the real game: loorush in a window under Xvfb, the grown-ups'
gate answered with xdotool, and xdg-open replaced (first in PATH) by a stand-in
that records what it was handed. It must hold no file of the game's (only
standard input on /dev/null and a pipe for its output), its output must reach
the game's log, and it must be reaped once it ends: no zombie stays."""
import os
import re
import shutil
import signal
import subprocess
import time

from common import quiet_env, scratch
from displays import Xvfb

MORE_GAMES = (170, 345)
DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

# What the stand-in does after recording itself.
BEHAVIOURS = {
    "ends at once": "",
    "ends after half a second": "sleep 0.5\n",
    "fails with status 3": "echo 'no browser' >&2\nexit 3\n",
    "leaves a browser holding its output": "(sleep 2; echo 'browser done') &\n",
    "prints a long line without an end": "head -c 100000 /dev/zero | tr '\\0' x\n",
}


def gate_key(digit):
    place = (digit + 9) % 10
    return 505 + (place % 5 - 2) * 116, 362 if place < 5 else 250


def stand_in(folder, behaviour):
    bin_folder = os.path.join(folder, "bin")
    os.mkdir(bin_folder)
    path = os.path.join(bin_folder, "xdg-open")
    record = os.path.join(folder, "record")
    with open(path, "w") as f:
        f.write(f"""#!/usr/bin/python3
import glob, os, sys
record = {record!r}
held = {{}}
for fd in os.listdir("/proc/self/fd"):
    try:
        held[fd] = os.readlink(f"/proc/self/fd/{{fd}}")
    except OSError:
        pass  # the listing's own descriptor, closed by now
n = len(glob.glob(record + ".*"))
with open(f"{{record}}.{{n}}.tmp", "w") as out:
    out.writelines(f" {{fd}} -> {{target}}\\n" for fd, target in held.items())
os.rename(f"{{record}}.{{n}}.tmp", f"{{record}}.{{n}}")
print("opened", sys.argv[1], flush=True)
os.execv("/bin/sh", ["sh", "-c", {behaviour!r}])
""")
    os.chmod(path, 0o755)
    return bin_folder, record


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), capture_output=True, text=True)


def wait_for(what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = what()
        if value:
            return value
        time.sleep(0.1)
    return None


def tap(display, window, point):
    x, y = point
    xdotool(display, "mousemove", "--window", window, str(x), str(768 - y))
    xdotool(display, "click", "--window", window, "1")
    time.sleep(0.25)


def zombies_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            text = open(f"/proc/{entry}/stat").read()
        except OSError:
            continue
        fields = text[text.rfind(")") + 2:].split()
        if fields[0] == "Z" and int(fields[1]) == pid:
            found.append(int(entry))
    return found


def open_links(programs, display, name, behaviour, links):
    folder = scratch("link")
    bin_folder, record = stand_in(folder, behaviour)
    log = os.path.join(folder, "engine.log")
    env = quiet_env(DISPLAY=display, SDL_VIDEODRIVER="x11", PATH=bin_folder + ":" + os.environ["PATH"])
    # A file the game's user has open without close-on-exec: the stand-in must not get it.
    leaked = open(os.path.join(folder, "inherited"), "w")
    os.set_inheritable(leaked.fileno(), True)
    game = subprocess.Popen([programs.loorush, "--mute", "--window", "1024x768", "--data-dir",
                             os.path.join(folder, "data"), "--log", log, "--link-log", os.path.join(folder, "links")],
                            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            close_fds=False)
    leaked.close()
    problems = []
    try:
        window = wait_for(lambda: xdotool(display, "search", "--onlyvisible", "--name", "^Loo Rush$").stdout.split())
        if not window:
            return ["the window never showed"]
        window = window[0]
        time.sleep(1.0)
        for n in range(links):
            asked = len(re.findall("Grown-ups' gate asks: ", open(log).read()))
            tap(display, window, MORE_GAMES)
            question = wait_for(lambda: re.findall(r"Grown-ups' gate asks: (.*)", open(log).read())[asked:])
            if not question:
                problems.append(f"link {n}: the gate did not ask")
                break
            for word in question[0].split(", "):
                tap(display, window, gate_key(DIGITS.index(word.strip())))
            if not wait_for(lambda: os.path.exists(f"{record}.{n}")):
                problems.append(f"link {n}: xdg-open did not start")
                break
            time.sleep(1.0)
        time.sleep(2.5)  # a browser it left ends too
        tap(display, window, (512, 700))  # a frame or two after everything ended
        time.sleep(0.5)
        if zombies_of(game.pid):
            problems.append(f"{len(zombies_of(game.pid))} xdg-open children never reaped")
        for n in range(links):
            if not os.path.exists(f"{record}.{n}"):
                continue
            held = re.findall(r" (\d+) -> (.*)", open(f"{record}.{n}").read())
            held = {int(fd): target for fd, target in held}
            extra = {fd: t for fd, t in held.items() if fd > 2}
            if held.get(0) != "/dev/null":
                problems.append(f"link {n}: standard input is {held.get(0)}")
            if not all(held.get(fd, "").startswith("pipe:") for fd in (1, 2)):
                problems.append(f"link {n}: its output is {held.get(1)}, {held.get(2)}, not the game's pipe")
            if extra:
                problems.append(f"link {n}: holds the game's files {extra}")
        said = open(log).read()
        if "xdg-open: opened " not in said:
            problems.append("xdg-open's output did not reach the game's log")
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            out, err = game.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            out, err = game.communicate()
            problems.append("the game did not end on SIGTERM")
        if b"opened " in out + err:
            problems.append("xdg-open's output reached the terminal")
        if game.returncode not in (0, -signal.SIGTERM):
            problems.append(f"the game ended with status {game.returncode}: {err.decode(errors='replace')[-300:]}")
        subprocess.run(["rm", "-rf", folder])
    return problems


def hostile(programs, findings, smoke, pool):
    if not shutil.which("xdotool"):
        raise SystemExit("hostile: the link cases need xdotool (make test-deps)")
    server = Xvfb()
    try:
        chosen = list(BEHAVIOURS.items())[:1] if smoke else list(BEHAVIOURS.items())
        for name, behaviour in chosen:
            problems = open_links(programs, server.display, name, behaviour, 1 if smoke else 3)
            findings.case("link", f"xdg-open {name}", not problems, "; ".join(problems))
    finally:
        server.stop()
