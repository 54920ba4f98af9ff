"""A running game met from outside: SIGINT, SIGTERM and SIGHUP at random
moments of a headless run (each must end it cleanly: exit 128 + n, the log's
last line "stopped by" the signal and every line whole, the store whole; a
signal before the game set anything up may end it at once, but then no log
was made), the lock lost while the game runs (taken again where it was
deleted; where another copy holds it, nothing more saved), the store edited
from outside (its higher high score kept), thousands of saves on a full disk (said at most once a minute),
and the script and start-up edges: a wait of more than an hour,
LOORUSH_ASSETS naming a file, two downs and one up (a lost up)."""
import json
import os
import random
import shutil
import signal
import subprocess
import time

from common import quiet_env, run, scratch, store_members

SIGNALS = {signal.SIGINT: "SIGINT", signal.SIGTERM: "SIGTERM", signal.SIGHUP: "SIGHUP"}


def endless_script(folder):
    path = os.path.join(folder, "endless.txt")
    with open(path, "w") as f:
        f.write("down 850 680\nup 850 680\n" + "wait 3600\n" * 1000)
    return path


def signalled(programs, number, rng):
    """One headless run signalled after a random moment; the problems found."""
    folder = scratch(f"signal{number}")
    log = os.path.join(folder, "log.txt")
    data = os.path.join(folder, "data")
    sig = rng.choice(list(SIGNALS))
    moment = rng.uniform(0.0, 0.15)
    process = subprocess.Popen([programs.loorush, "--headless", "--script", endless_script(folder), "--data-dir",
                                data, "--log", log], env=quiet_env(), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    time.sleep(moment)
    process.send_signal(sig)
    try:
        _, err = process.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        _, err = process.communicate()
        shutil.rmtree(folder, ignore_errors=True)
        return sig, False, [f"did not end within 60 s of {SIGNALS[sig]}"]
    problems = []
    clean = process.returncode == 128 + sig
    if not clean and not (process.returncode == -sig and not os.path.exists(log)):
        problems.append(f"{SIGNALS[sig]} after {moment:.3f} s: status {process.returncode}, "
                        f"stderr {err.decode(errors='replace')[-300:]!r}")
    if clean:
        text = open(log, "rb").read().decode(errors="replace")
        if not text.endswith(f"stopped by {SIGNALS[sig]}\n"):
            problems.append(f"{SIGNALS[sig]}: the log does not end with a whole 'stopped by' line: {text[-200:]!r}")
    store = os.path.join(data, "store.json")
    if os.path.exists(store) and store_members(store) is None:
        problems.append(f"{SIGNALS[sig]} after {moment:.3f} s: store.json is not a whole JSON object")
    shutil.rmtree(folder, ignore_errors=True)
    return sig, clean, problems


def full_disk(programs, saves):
    """`saves` toggles of the sound switch (each one saves) while no file may grow past 16 bytes:
    the store is never written, and the log says so at most once a game minute."""
    import resource
    folder = scratch("full")
    script = os.path.join(folder, "toggles.txt")
    with open(script, "w") as f:
        f.write("wait 0.5\n" + "down 850 680\nup 850 680\nwait 0.05\n" * saves)
    data = os.path.join(folder, "data")

    def full():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past the limit fails (EFBIG)
        resource.setrlimit(resource.RLIMIT_FSIZE, (16, resource.RLIM_INFINITY))

    p = subprocess.run([programs.loorush, "--headless", "--script", script, "--data-dir", data], env=quiet_env(),
                       stdin=subprocess.DEVNULL, capture_output=True, preexec_fn=full, timeout=600)
    err = p.stderr.decode(errors="replace")
    lines = [line for line in err.splitlines() if "not saved" in line]
    game_minutes = (0.5 + saves * (0.05 + 2 / 60)) / 60
    problems = []
    if p.returncode != 1 or "the game's last changes could not be saved" not in err:
        problems.append(f"status {p.returncode}, stderr ends {err[-300:]!r}")
    if not lines or len(lines) > game_minutes + 2:
        problems.append(f"{len(lines)} 'not saved' lines for {saves} failed saves over {game_minutes:.0f} game minutes")
    shutil.rmtree(folder, ignore_errors=True)
    return problems, len(lines)


def held(path):
    """Whether some process holds the lock file at `path`."""
    import fcntl
    try:
        fd = os.open(path, os.O_RDONLY)
    except OSError:
        return False
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return False
    except BlockingIOError:
        return True
    finally:
        os.close(fd)


def wait_until(what, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if what():
            return True
        time.sleep(0.02)
    return what()


def saving_game(programs, name):
    """A headless game in a scratch folder of its own that flips the sound switch, and so saves,
    every few frames: (folder, data folder, process, a function that reads its stderr so far)."""
    folder = scratch(name)
    data = os.path.join(folder, "data")
    script = os.path.join(folder, "toggles.txt")
    with open(script, "w") as f:
        f.write("wait 0.5\n" + "down 850 680\nup 850 680\nwait 10\n" * 20000)
    err_path = os.path.join(folder, "stderr")
    with open(err_path, "wb") as err:
        game = subprocess.Popen([programs.loorush, "--headless", "--script", script, "--data-dir", data],
                                env=quiet_env(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err)
    return folder, data, game, lambda: open(err_path, errors="replace").read()


def lost_lock(programs, how):
    """A game that saves every few frames, its lock lost `how`; the problems found."""
    import fcntl
    folder, data, game, said = saving_game(programs, "lock")
    lock, store = os.path.join(data, "loorush.lock"), os.path.join(data, "store.json")
    problems = []
    other = None
    try:
        if not wait_until(lambda: held(lock) and store_members(store) is not None):
            return [f"the game never held its lock and saved: {said()[-300:]!r}"]
        if how == "taken by another copy":
            # Its own locked file beside the lock, renamed into place in one step.
            other = os.open(lock + ".other", os.O_RDWR | os.O_CREAT, 0o600)
            fcntl.flock(other, fcntl.LOCK_EX | fcntl.LOCK_NB)
            os.rename(lock + ".other", lock)
            message = "another copy of the game took the data folder"
            if not wait_until(lambda: message in said()):
                return [f"the game never said that it lost its lock: {said()[-300:]!r}"]
            before = open(store, "rb").read()
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=60)
            if open(store, "rb").read() != before:
                problems.append("the copy that lost its lock saved over the other copy's store")
            if said().count(message) != 1:
                problems.append(f"said {said().count(message)} times that it lost its lock")
        else:
            if how == "lock file deleted":
                os.remove(lock)
            else:
                os.rename(data, os.path.join(folder, "gone"))  # the whole folder, in one step
            if not wait_until(lambda: held(lock) and store_members(store) is not None):
                problems.append(f"the game did not take its lock again and save: {said()[-300:]!r}")
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=60)
        if game.returncode != 128 + signal.SIGTERM:
            problems.append(f"status {game.returncode} on SIGTERM: {said()[-300:]!r}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        if other is not None:
            os.close(other)
        shutil.rmtree(folder, ignore_errors=True)
    return problems


def outside_edit(programs):
    """The store edited from outside while the game saves every few frames: its
    higher high score must survive the game's next saves, said once."""
    folder, data, game, said = saving_game(programs, "edit")
    store = os.path.join(data, "store.json")
    problems = []
    message = "was changed by another program"
    try:
        if not wait_until(lambda: store_members(store) is not None):
            return [f"the game never saved: {said()[-300:]!r}"]
        # An edit that lands while a save is under way (between its check and its rename) is
        # replaced by it unseen: the edit is made again until one lands between saves.
        for _ in range(20):
            edited = dict(store_members(store) or {}, highScore=500)
            with open(store + ".edit", "w") as f:
                json.dump(edited, f)
            os.rename(store + ".edit", store)
            if wait_until(lambda: message in said(), 5):
                break
        else:
            problems.append(f"no edit was ever noticed: {said()[-300:]!r}")
        # Saves after the one that noticed it (the sound switch keeps changing) keep it too.
        sound = (store_members(store) or {}).get("key_sound")
        wait_until(lambda: (store_members(store) or {}).get("key_sound") not in (None, sound))
        if (store_members(store) or {}).get("highScore") != 500:
            problems.append(f"the edit's high score 500 was lost: {store_members(store)}")
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=60)
        if said().count(message) != 1:
            problems.append(f"said {said().count(message)} times")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return problems


def edges(programs):
    """(name, problems) for the script and start-up edges."""
    folder = scratch("edges")
    found = []
    long_wait = os.path.join(folder, "long.txt")
    with open(long_wait, "w") as f:
        f.write("wait 1\nwait 3601\n")
    result = run([programs.loorush, "--headless", "--script", long_wait, "--data-dir", os.path.join(folder, "d")],
                 env=quiet_env())
    ok = result.status == 2 and f"{long_wait}:2: 'wait': the time 3601 is longer than an hour" in result.err
    found.append(("a wait of more than an hour", [] if ok else [repr(result)]))
    not_folder = os.path.join(folder, "assets-file")
    open(not_folder, "w").close()
    with open(long_wait.replace("long", "short"), "w") as f:
        f.write("wait 0.1\n")
    result = run([programs.loorush, "--headless", "--script", long_wait.replace("long", "short"), "--data-dir",
                  os.path.join(folder, "d")], env=quiet_env(LOORUSH_ASSETS=not_folder))
    ok = result.status == 1 and f"{not_folder} is not a folder" in result.err
    found.append(("LOORUSH_ASSETS naming a file", [] if ok else [repr(result)]))
    # A lost up: two downs and one up, on the feedback dialog's close and then on play.
    lost_up = os.path.join(folder, "lost-up.txt")
    with open(lost_up, "w") as f:
        f.write("wait 0.5\ndown 170 445\nup 170 445\nwait 0.5\n"
                "down 810 540\ndown 810 540\nup 810 540\nwait 0.5\n"
                "down 520 280\ndown 520 280\nup 520 280\nwait 1\n")
    trace = os.path.join(folder, "trace.txt")
    result = run([programs.loorush, "--headless", "--script", lost_up, "--data-dir", os.path.join(folder, "d2"),
                  "--trace", trace], env=quiet_env())
    ok = result.status == 0 and "scene Scene1Layer" in open(trace).read()
    found.append(("two downs and one up on a dialog's close and on play", [] if ok else [repr(result)]))
    shutil.rmtree(folder, ignore_errors=True)
    return found


def hostile(programs, findings, smoke, pool):
    rounds = 12 if smoke else 300
    rng = random.Random(30)
    seeds = [rng.randint(0, 1 << 30) for _ in range(rounds)]
    ends = list(pool.map(lambda n: signalled(programs, n, random.Random(seeds[n])), range(rounds)))
    for n, (sig, _, problems) in enumerate(ends):
        findings.case("running", f"signal round {n} ({SIGNALS[sig]})", not problems, "; ".join(problems))
    for name, problems in edges(programs):
        findings.case("running", name, not problems, "; ".join(problems))
    for how in ("lock file deleted", "data folder deleted", "taken by another copy"):
        problems = lost_lock(programs, how)
        findings.case("running", f"the running game's lock {how}", not problems, "; ".join(problems))
    if not smoke:  # it waits on the game's saves, which take their time on a slow disk
        problems = outside_edit(programs)
        findings.case("running", "the store edited from outside while the game saves", not problems,
                      "; ".join(problems))
    saves = 500 if smoke else 20000
    problems, said = full_disk(programs, saves)
    findings.case("running", f"{saves} saves on a full disk", not problems, "; ".join(problems))
    print(f"running: {saves} failed saves on a full disk gave {said} 'not saved' lines")
    print(f"running: {sum(clean for _, clean, _ in ends)} of {rounds} signalled runs ended cleanly, "
          "the others were signalled before the game had set anything up")
