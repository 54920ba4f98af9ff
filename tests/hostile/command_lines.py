"""Bad command lines for loorush and loorush-bot: every option with its value
missing, empty, huge, negative, not a number or repeated, unknown options,
and odd paths (folders, devices, fifos, the store itself). Each run must end
with a clear message and a non-zero status, or succeed truly: status 0, no
word of failure, and the file it was asked to write there."""
import os
import re
import subprocess
import threading

from common import quiet_env, run, scratch

PLAY = "wait 0.5\ndown 520 280\nup 520 280\nwait 1\n"
HUGE = "9" * 100000
LOORUSH_VALUES = ["--window", "--data-dir", "--pace", "--renderer", "--script", "--clock", "--host-log",
                  "--audio-log", "--trace", "--link-log", "--log"]
LOORUSH_SWITCHES = ["--mute", "--headless", "--fullscreen", "--verbose", "-v"]
LOG_OPTIONS = ["--host-log", "--audio-log", "--trace", "--link-log", "--log"]
BOT_VALUES = ["--policy", "--stages", "--seed", "--window", "--data-dir", "--pace"]
MUST_FAIL, MAY_FAIL, MUST_WORK = "fails", "either", "works"


class Line:
    def __init__(self, program, args, outcome, writes=None):
        self.program = program    # "loorush" or "bot"
        self.args = args          # with {dir}, {data}, {script} to fill in
        self.outcome = outcome
        self.writes = writes      # a file that a run that works must leave with something in it


def values_of_every_kind(option):
    return {"missing": None, "empty": "", "huge": HUGE, "negative": "-5", "not a number": "abc",
            "a float": "1.5", "an option": "--mute", "spaces": "  ", "zero": "0", "overflow": "18446744073709551616",
            "newline": "a\nb"}.items()


def loorush_lines():
    base = ["--headless", "--script", "{script}", "--data-dir", "{data}"]
    for option in LOORUSH_VALUES:
        for kind, value in values_of_every_kind(option):
            if value is None:
                yield Line("loorush", base + [option], MUST_FAIL)
                continue
            outcome = MAY_FAIL
            if option in ("--window", "--pace", "--renderer", "--clock") and kind not in ("zero", "a float"):
                outcome = MUST_FAIL
            if option in ("--window", "--pace", "--renderer") and kind == "a float":
                outcome = MUST_FAIL
            if kind == "empty" or (kind == "an option" and value is not None):
                outcome = MUST_FAIL
            if option == "--clock" and kind == "zero":
                outcome = MUST_WORK
            if option == "--script" and option in base:
                args = ["--headless", "--data-dir", "{data}", option, value]
            else:
                args = base + [option, value]
            yield Line("loorush", args, outcome)
            spelled = MAY_FAIL if kind == "an option" and outcome == MUST_FAIL and option not in (
                "--window", "--pace", "--renderer", "--clock") else outcome
            yield Line("loorush", base + [f"{option}={value}"], spelled)
        yield Line("loorush", base + [option, "x", option], MUST_FAIL)  # repeated, the second without a value
    for switch in LOORUSH_SWITCHES:
        yield Line("loorush", base + [switch, switch], MUST_WORK if switch != "--fullscreen" else MAY_FAIL)
        if switch.startswith("--"):
            yield Line("loorush", base + [switch + "=1"], MUST_FAIL)
    for odd in ["--bogus", "-x", "foo", "-", "--", "---", "--=", "-hv", "--help=1", "--version=2", "--Headless",
                "--window=10x10x10", "--window=x", "--window=1024x", "--window=16385x10", "--window=+5x5",
                "--window= 5x5", "--clock=1e10000", "--clock=nan", "--clock=inf", "--clock=0x10",
                "--clock=253402300800", "--pace=Normal", "--renderer=GL"]:
        yield Line("loorush", base + [odd], MUST_FAIL)
    yield Line("loorush", ["--headless"], MUST_FAIL)
    yield Line("loorush", ["--help", "--bogus"], MUST_WORK)
    yield Line("loorush", ["--version"], MUST_WORK)
    yield Line("loorush", base + ["--window", "1x1"], MUST_WORK)
    yield Line("loorush", base + ["--window", "4096x4096"], MUST_WORK)
    yield Line("loorush", base + ["--clock", "253402300799"], MUST_WORK)


def odd_paths():
    """Paths for options that name a file to write, and for the script."""
    return {
        "a folder": "{dir}",
        "/dev/full": "/dev/full",
        "/dev/null": "/dev/null",
        "/dev/zero": "/dev/zero",
        "a fifo": "{dir}/fifo",
        "the store": "{data}/store.json",
        "the store's backup": "{data}/store.json.bak",
        "the lock file": "{data}/loorush.lock",
        "the script": "{script}",
        "a link to the store": "{dir}/link-to-store",
        "in a missing folder": "{dir}/missing/out.txt",
        "below a file": "{script}/out.txt",
        "a link loop": "{dir}/loop",
        "a name too long": "{dir}/" + "n" * 300,
        "a path too long": "{dir}/" + "/".join(["d"] * 3000),
        "a relative name": "relative-out.txt",
        "a file": "{dir}/out.txt",
        "a file with a newline in its name": "{dir}/out\nfile.txt",
        "/proc/self/mem": "/proc/self/mem",
    }


def path_lines():
    base = ["--headless", "--script", "{script}", "--data-dir", "{data}"]
    for option in LOG_OPTIONS:
        for kind, path in odd_paths().items():
            outcome = MAY_FAIL
            if kind in ("the store", "the store's backup", "the lock file", "the script", "a link to the store",
                        "a folder", "/dev/full", "in a missing folder", "below a file", "a link loop",
                        "a name too long", "a path too long", "/proc/self/mem"):
                outcome = MUST_FAIL
            if option == "--link-log" and kind in ("/dev/full", "/proc/self/mem"):
                outcome = MAY_FAIL  # nothing is written to it in this run
            writes = path if kind in ("a file", "a relative name", "a file with a newline in its name") else None
            if option == "--link-log":
                writes = None  # no link leaves in this run
            yield Line("loorush", base + [option, path], outcome, writes)
    for other in LOG_OPTIONS:
        if other != "--log":
            yield Line("loorush", base + ["--log", "{dir}/same.txt", other, "{dir}/same.txt"], MUST_FAIL)
    yield Line("loorush", base + ["--log", "{dir}/out.txt", "--log", "{dir}/out2.txt"], MUST_WORK, "{dir}/out2.txt")
    for kind, path in odd_paths().items():
        outcome = MUST_FAIL
        if kind in ("/dev/null", "the script", "a fifo"):
            outcome = MUST_WORK  # an empty script, the script itself, a script written into a fifo
        if kind in ("a file", "a relative name", "a file with a newline in its name"):
            outcome = MUST_FAIL  # not there
        yield Line("loorush", ["--headless", "--data-dir", "{data}", "--script", path], outcome)
    yield Line("loorush", ["--headless", "--data-dir", "{data}", "--script", "{many}"], MUST_FAIL)
    for kind, path in odd_paths().items():
        # A data folder where there can be none plays without saving.
        yield Line("loorush", ["--headless", "--script", "{script}", "--data-dir", path],
                   MAY_FAIL)
    for kind, path in odd_paths().items():
        yield Line("loorush", ["--headless", "--data-dir", "{data}", "--script", "{shot_script}"], MAY_FAIL)
        break


def shot_lines():
    for kind, path in odd_paths().items():
        outcome = MAY_FAIL
        if kind in ("the store", "the store's backup", "the lock file", "the script", "a link to the store",
                    "a folder", "/dev/full", "in a missing folder", "below a file", "a name too long",
                    "a path too long", "/proc/self/mem"):
            outcome = MUST_FAIL  # a link loop is replaced by the picture, as any other link
        writes = path if kind in ("a file", "a relative name", "a file with a newline in its name") else None
        if "\n" in path:
            continue  # a script line cannot hold a newline
        if kind == "the script":
            path = "{dir}/shot.txt"  # the script being run
        yield Line("loorush", ["--headless", "--data-dir", "{data}", "--script", "{dir}/shot.txt"], outcome,
                   writes), path


def bot_lines():
    base = ["--policy", "mixed", "--stages", "3"]
    for option in BOT_VALUES:
        for kind, value in values_of_every_kind(option):
            if value is None:
                yield Line("bot", base + [option], MUST_FAIL)
                continue
            outcome = MUST_FAIL
            if option == "--data-dir" and kind not in ("empty", "an option"):
                outcome = MAY_FAIL
            if option == "--seed" and kind == "zero":
                outcome = MUST_WORK
            yield Line("bot", base + [option, value], outcome)
        yield Line("bot", base + [option, "x", option], MUST_FAIL)
    for kind, path in odd_paths().items():
        # Where nothing can be saved the bot stops: it checks every save.
        yield Line("bot", base + ["--data-dir", path], MAY_FAIL)
    for odd in ["--bogus", "-x", "foo", "--stages=", "--policy=", "--policy=Perfect", "--stages=100000001",
                "--window=63x64", "--window=8193x100", "--help=1", "--seed=-1"]:
        yield Line("bot", base + [odd], MUST_FAIL)
    yield Line("bot", ["--stages", "3"], MUST_FAIL)
    yield Line("bot", ["--policy", "idle"], MUST_FAIL)
    yield Line("bot", base + ["--seed", "18446744073709551615"], MUST_WORK)
    yield Line("bot", ["--help"], MUST_WORK)


def clear(err, name):
    """A message that says what went wrong: the program's name, or the file it could not use, first."""
    lines = err.strip().split("\n") if err.strip() else [""]
    return (any(line.startswith(name + ":") for line in lines) or ": cannot read the script (" in err
            or re.match(r".+: the script is larger", lines[0])
            or re.match(r".+:[0-9]+: ", lines[0]) or lines[0].startswith("cannot write "))


class FifoPeer:
    """The other end of the fifo: a writer of a script, or a reader of what the program writes."""

    def __init__(self, path, writes):
        self.path, self.writes = path, writes
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        try:
            if self.writes:
                with open(self.path, "wb") as f:
                    f.write(PLAY.encode())
            else:
                with open(self.path, "rb") as f:
                    while f.read(65536):
                        pass
        except OSError:
            pass

    def finish(self):
        # The program never opened it: open the other side so that the peer stops waiting.
        try:
            fd = os.open(self.path, (os.O_RDONLY if self.writes else os.O_WRONLY) | os.O_NONBLOCK)
            os.close(fd)
        except OSError:
            pass
        self.thread.join(5)


def check(programs, line, shot_path=None):
    folder = scratch("cli")
    data = os.path.join(folder, "data")
    script = os.path.join(folder, "play.txt")
    with open(script, "w") as f:
        f.write(PLAY)
    os.mkfifo(os.path.join(folder, "fifo"))
    os.symlink("loop", os.path.join(folder, "loop"))
    os.makedirs(data)
    with open(os.path.join(data, "store.json"), "w") as f:
        f.write('{"highScore": 7, "init": true}\n')
    os.symlink(os.path.join(data, "store.json"), os.path.join(folder, "link-to-store"))
    if "{many}" in line.args:
        with open(os.path.join(folder, "many.txt"), "w") as f:
            f.write("quit\n" * 1200000)  # more commands than a script may hold, in 6 MB
    fill = lambda text: text.replace("{many}", os.path.join(folder, "many.txt")).replace("{dir}", folder).replace("{data}", data).replace("{script}", script)
    if shot_path is not None:
        with open(os.path.join(folder, "shot.txt"), "w") as f:
            f.write(f"wait 0.5\nshot {fill(shot_path)}\n")
    args = [fill(a) for a in line.args]
    program = programs.loorush if line.program == "loorush" else programs.bot
    before = open(os.path.join(data, "store.json"), "rb").read() if os.path.isfile(
        os.path.join(data, "store.json")) else None
    fifo = os.path.join(folder, "fifo")
    peer = FifoPeer(fifo, writes=args[args.index(fifo) - 1] == "--script" if fifo in args else False)
    result = run([program] + args, env=quiet_env(), cwd=folder, timeout=30)
    problems = []
    name = "loorush-bot" if line.program == "bot" else "loorush"
    if result.crashed():
        problems.append(f"crashed or hung: {result}")
    elif result.status == 0:
        if line.outcome == MUST_FAIL:
            problems.append("succeeded")
        if any(word in result.err for word in ("cannot write", "could not", "refusing")):
            problems.append(f"status 0 after saying {result.err.strip()[-300:]!r}")
        if line.writes:
            target = fill(line.writes) if os.path.isabs(fill(line.writes)) else os.path.join(folder, line.writes)
            if not os.path.isfile(target) or os.path.getsize(target) == 0:
                problems.append(f"did not write {target!r}")
    else:
        if line.outcome == MUST_WORK:
            problems.append(f"failed: {result}")
        if result.status not in (1, 2):
            problems.append(f"status {result.status}")
        if not clear(result.err, name):
            problems.append(f"no clear message: {result.err.strip()[:300]!r}")
    after = open(os.path.join(data, "store.json"), "rb").read() if os.path.isfile(
        os.path.join(data, "store.json")) else None
    if before is not None and after is not None and b'"highScore": 7' not in after:
        problems.append("the store lost its high score")
    peer.finish()
    subprocess.run(["rm", "-rf", folder])
    shot = f" (shot {shot_path[:60]})" if shot_path else ""
    return f"{name} {' '.join(a[:60].replace(chr(10), '~') for a in line.args)}{shot}", "; ".join(problems)


def hostile(programs, findings, smoke, pool):
    lines = [(line, None) for line in loorush_lines()] + [(line, None) for line in path_lines()]
    lines += list(shot_lines()) + [(line, None) for line in bot_lines()]
    if smoke:
        lines = lines[::15]
    for name, problem in pool.map(lambda pair: check(programs, *pair), lines):
        findings.case("command line", name, not problem, problem)
