"""Links through the real game: loorush in a window under Xvfb, the grown-ups'
gate answered with xdotool, and /usr/bin/xdg-open replaced, in a private mount
namespace of the game's own, by a stand-in that records what it was handed; a
decoy xdg-open first on PATH must never run. It must hold no file of the game's (only
standard input on /dev/null and a pipe for its output), its output must reach
the game's log, and it must be reaped once it ends: no zombie stays. Before the
links, the main menu's gear opens its gate, which is left by Back: the corner
behind it must not open."""
import os
import re
import shutil
import signal
import subprocess
import time

from common import quiet_env, run, scratch
from displays import Xvfb

MORE_GAMES = (170, 345)
GEAR = (984, 40)
GATE_BACK = (505, 150)
DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

# What the stand-in does after recording itself.
BEHAVIOURS = {
    "ends at once": "",
    "ends after half a second": "sleep 0.5\n",
    "fails with status 3": "echo 'no browser' >&2\nexit 3\n",
    "leaves a browser holding its output": "(sleep 2; echo 'browser done') &\n",
    "prints a long line without an end": "head -c 100000 /dev/zero | tr '\\0' x\n",
}
# Stand-ins that cannot start: the game must say so and play on.
MISSING, NOT_EXECUTABLE = "is not installed", "is not executable"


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
    os.chmod(path, 0o644 if behaviour == NOT_EXECUTABLE else 0o755)
    if behaviour == MISSING:
        os.remove(path)
    decoy_folder = os.path.join(folder, "decoy")
    os.mkdir(decoy_folder)
    with open(os.path.join(decoy_folder, "xdg-open"), "w") as f:
        f.write(f"#!/bin/sh\ntouch {os.path.join(folder, 'decoy-ran')!r}\n")
    os.chmod(os.path.join(decoy_folder, "xdg-open"), 0o755)
    return path, decoy_folder, record


def in_own_mount_namespace(stand_in_path, argv):
    """argv run with the stand-in over /usr/bin/xdg-open (or, when there is none, /usr/bin emptied)."""
    if os.path.exists(stand_in_path):
        setup = f"mount --bind {stand_in_path!r} /usr/bin/xdg-open"
    else:
        setup = "mount -t tmpfs none /usr/bin"
    return ["unshare", "--map-root-user", "--mount", "sh", "-c", setup + ' && exec "$@"', "sh", *argv]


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
    stand_in_path, decoy_folder, record = stand_in(folder, behaviour)
    log = os.path.join(folder, "engine.log")
    env = quiet_env(DISPLAY=display, SDL_VIDEODRIVER="x11", PATH=decoy_folder + ":" + os.environ["PATH"])
    # A file the game's user has open without close-on-exec: the stand-in must not get it.
    leaked = open(os.path.join(folder, "inherited"), "w")
    os.set_inheritable(leaked.fileno(), True)
    game_err = os.path.join(folder, "stderr")
    with open(game_err, "wb") as err_file:
        game = subprocess.Popen(in_own_mount_namespace(stand_in_path, [
                                    programs.loorush, "--mute", "--window", "1024x768", "--data-dir",
                                    os.path.join(folder, "data"), "--log", log, "--link-log",
                                    os.path.join(folder, "links")]),
                                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err_file,
                                close_fds=False)
    game_said_now = lambda: open(game_err, errors="replace").read()
    leaked.close()
    problems = []
    try:
        window = wait_for(lambda: xdotool(display, "search", "--onlyvisible", "--name", "^Loo Rush$").stdout.split())
        if not window:
            return ["the window never showed"]
        window = window[0]
        time.sleep(1.0)
        # The gear's gate, left by Back as a child who cannot read leaves it; the
        # first link's gate below asks only if this one has closed.
        tap(display, window, GEAR)
        if not wait_for(lambda: "Grown-ups' gate asks: " in open(log).read()):
            return ["the gear did not open the grown-ups' gate"]
        tap(display, window, GATE_BACK)
        for n in range(links):
            asked = len(re.findall("Grown-ups' gate asks: ", open(log).read()))
            tap(display, window, MORE_GAMES)
            question = wait_for(lambda: re.findall(r"Grown-ups' gate asks: (.*)", open(log).read())[asked:])
            if not question:
                problems.append(f"link {n}: the gate did not ask")
                break
            for word in question[0].split(", "):
                tap(display, window, gate_key(DIGITS.index(word.strip())))
            if behaviour in (MISSING, NOT_EXECUTABLE):
                if not wait_for(lambda: game_said_now().count("could not start xdg-open") > n, 5):
                    problems.append(f"link {n}: the game did not say that xdg-open could not start")
                continue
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
        if os.path.exists(os.path.join(folder, "decoy-ran")):
            problems.append("the xdg-open first on PATH ran instead of /usr/bin/xdg-open")
        said = open(log).read()
        if "Grown-ups' corner opened" in said:
            problems.append("the grown-ups' corner opened though its gate was left by Back")
        if behaviour not in (MISSING, NOT_EXECUTABLE) and "xdg-open: opened " not in said:
            problems.append("xdg-open's output did not reach the game's log")
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            out, _ = game.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            out, _ = game.communicate()
            problems.append("the game did not end on SIGTERM")
        err = game_said_now().encode()
        if b"opened " in out + err:
            problems.append("xdg-open's output reached the terminal")
        if game.returncode != 128 + signal.SIGTERM:
            problems.append(f"the game ended with status {game.returncode}: {err.decode(errors='replace')[-300:]}")
        subprocess.run(["rm", "-rf", folder])
    return problems


def scripted_link_log(programs, link_log):
    """A headless run that answers the gate: its link goes to the link log, which must take it or fail the run."""
    folder = scratch("linklog")
    log, script = os.path.join(folder, "engine.log"), os.path.join(folder, "gate.txt")
    to_gate = f"wait 0.5\ndown {MORE_GAMES[0]} {MORE_GAMES[1]}\nup {MORE_GAMES[0]} {MORE_GAMES[1]}\nwait 0.2\n"
    base = [programs.loorush, "--headless", "--script", script, "--data-dir", os.path.join(folder, "data"),
            "--clock", "1700000000"]
    with open(script, "w") as f:
        f.write(to_gate)
    run(base + ["--log", log], env=quiet_env())
    asked = re.findall(r"Grown-ups' gate asks: (.*)", open(log).read())
    problems = [] if asked else ["the gate did not ask"]
    if asked:
        with open(script, "w") as f:
            f.write(to_gate)
            for word in asked[0].split(", "):
                x, y = gate_key(DIGITS.index(word.strip()))
                f.write(f"down {x} {y}\nup {x} {y}\nwait 0.1\n")
            f.write("wait 1\n")
        path = link_log.replace("{dir}", folder)
        result = run(base + ["--link-log", path], env=quiet_env())
        if path == "/dev/full" and not (result.status == 1 and "cannot write /dev/full" in result.err):
            problems.append(f"a link log that cannot take the link: {result}")
        if path != "/dev/full" and not (result.status == 0 and open(path).read().startswith("http")):
            problems.append(f"the link did not reach the link log: {result}")
    subprocess.run(["rm", "-rf", folder])
    return problems


def hostile(programs, findings, smoke, pool):
    for link_log in ("{dir}/links.txt", "/dev/full"):
        problems = scripted_link_log(programs, link_log)
        findings.case("link", f"a scripted link into {link_log}", not problems, "; ".join(problems))
    if not shutil.which("xdotool"):
        raise SystemExit("hostile: the link cases need xdotool (make test-deps)")
    server = Xvfb()
    try:
        everything = list(BEHAVIOURS.items()) + [(MISSING, MISSING), (NOT_EXECUTABLE, NOT_EXECUTABLE)]
        chosen = everything[:1] if smoke else everything
        for name, behaviour in chosen:
            problems = open_links(programs, server.display, name, behaviour, 1 if smoke else 3)
            findings.case("link", f"xdg-open {name}", not problems, "; ".join(problems))
    finally:
        server.stop()
