"""What every part of the hostile run shares: the programs, running them with a
time limit, and the record of cases and findings."""
import json
import os
import signal
import subprocess
import tempfile
import time

# A crash or a C++ failure that must never reach the user.
CRASH_SIGNS = ("terminate called", "Aborted", "Segmentation fault", "Sanitizer", "runtime error:",
               "std::bad_alloc", "core dumped")


class Programs:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.loorush = os.path.join(self.build, "hosts/desktop/loorush")
        self.bot = os.path.join(self.build, "tools/bot/loorush-bot")
        self.source = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
        self.assets = os.path.join(self.source, "assets")
        for program in (self.loorush, self.bot):
            if not os.access(program, os.X_OK):
                raise SystemExit(f"hostile: {program} is not built (make build)")


class Run:
    def __init__(self, status, out, err, seconds):
        self.status, self.out, self.err, self.seconds = status, out, err, seconds

    def crashed(self):
        return self.status is None or self.status < 0 or any(sign in self.err for sign in CRASH_SIGNS)

    def __repr__(self):
        return f"status {self.status}, stderr {self.err.strip()[-400:]!r}"


def run(argv, env=None, timeout=60, cwd=None, stdin=subprocess.DEVNULL):
    """Runs a program to its end (killed after `timeout` s: status None)."""
    started = time.monotonic()
    process = subprocess.Popen(argv, env=env, cwd=cwd, stdin=stdin, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = process.communicate(timeout=timeout)
        status = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        out, err = process.communicate()
        status = None
    return Run(status, out.decode(errors="replace"), err.decode(errors="replace"), time.monotonic() - started)


def quiet_env(**changes):
    """The environment for a run: no display, no sound, nothing of the user's."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME",
                                                            "LOORUSH_ASSETS", "SDL_VIDEODRIVER")}
    env["SDL_AUDIODRIVER"] = "dummy"
    # No desktop session: no D-Bus for SDL to reach (libdbus keeps what it
    # allocated to the end of the process, which the sanitizer build calls a leak).
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent"
    for key, value in changes.items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    return env


def store_members(path):
    """The store file's JSON object, or None when it is not one."""
    try:
        with open(path, "rb") as f:
            value = json.loads(f.read().decode("utf-8"))
    except (OSError, ValueError):
        return None
    return value if isinstance(value, dict) else None


class Findings:
    """Counts the cases of each kind and keeps what went wrong."""

    def __init__(self):
        self.cases = {}
        self.seconds = {}
        self.faults = []

    def case(self, kind, name, ok, detail=""):
        self.cases[kind] = self.cases.get(kind, 0) + 1
        if not ok:
            self.faults.append(f"{kind}: {name}: {detail}")
            print(f"FAULT {kind}: {name}: {detail}", flush=True)
        return ok

    def timed(self, kind, started):
        self.seconds[kind] = self.seconds.get(kind, 0) + time.monotonic() - started


def scratch(prefix):
    return tempfile.mkdtemp(prefix=f"loorush-hostile-{prefix}-")
