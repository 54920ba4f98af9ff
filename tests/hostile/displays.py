"""Where nothing can be seen: no display, a broken DISPLAY, SDL_VIDEODRIVER
set to odd values, and missing or partial asset folders. A run without
--headless must either show a real window (under Xvfb) and end with its
script, or say that no display was found and exit 1 at once; it must never
run on invisibly. A broken asset folder must be named, with exit 1."""
import os
import shutil
import subprocess
import tempfile
import time

from common import quiet_env, run, scratch

SCRIPT = "wait 0.5\ndown 520 280\nup 520 280\nwait 1\nshot {shot}\n"
NO_DISPLAY = "no display was found"


class Xvfb:
    """A virtual X server of our own, for the runs that may show a window."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()

    def stop(self):
        self.process.kill()
        self.process.wait()


def cases(display):
    """(name, environment changes, extra arguments, what must happen)."""
    yield "DISPLAY unset", {}, [], "refused"
    yield "DISPLAY empty", {"DISPLAY": ""}, [], "refused"
    yield "DISPLAY of no server", {"DISPLAY": ":987"}, [], "refused"
    yield "DISPLAY of no host", {"DISPLAY": "nowhere.invalid:0"}, [], "refused"
    yield "DISPLAY garbage", {"DISPLAY": "\x01\x02garbage"}, [], "refused"
    yield "DISPLAY huge", {"DISPLAY": ":" + "9" * 5000}, [], "refused"
    for driver in ["bogus", "", "x11", "wayland", "kmsdrm", "KMSDRM", "x11,wayland", "," * 50, "a" * 10000,
                   " offscreen"]:
        yield f"SDL_VIDEODRIVER={driver[:20]!r} without a display", {"SDL_VIDEODRIVER": driver}, [], "refused"
    for driver in ["offscreen", "dummy", "x11,offscreen", "offscreen,"]:
        yield f"SDL_VIDEODRIVER={driver} asked for by name", {"SDL_VIDEODRIVER": driver}, [], "works"
    yield "a real display", {"DISPLAY": display}, [], "works"
    yield "a real display, full screen", {"DISPLAY": display}, ["--fullscreen"], "works"
    yield "a real display, GL", {"DISPLAY": display}, ["--renderer", "gl"], "works"
    yield "a real display, canvas", {"DISPLAY": display}, ["--renderer", "canvas"], "works"
    yield "a real display, a bogus render driver", {"DISPLAY": display, "SDL_RENDER_DRIVER": "bogus"}, [], "works"
    yield "a real display, SDL_VIDEODRIVER=bogus", {"DISPLAY": display, "SDL_VIDEODRIVER": "bogus"}, [], "refused"
    yield "a real display, SDL_VIDEODRIVER=wayland", {"DISPLAY": display, "SDL_VIDEODRIVER": "wayland"}, [], "refused"
    # SDL's dummy driver starts only when it is the whole of SDL_VIDEODRIVER.
    yield "SDL_VIDEODRIVER=wayland,dummy", {"SDL_VIDEODRIVER": "wayland,dummy"}, [], "either"
    yield "a real display, a window of 16384x16384", {"DISPLAY": display}, ["--window", "16384x16384"], "either"
    yield "no display, headless", {}, ["--headless"], "works"


def asset_layouts(source):
    """(name, lay out the folder in `d`, the file the message must name, or None when the run must work)."""
    pictures = sorted(os.listdir(os.path.join(source, "images")))
    sounds = sorted(os.listdir(os.path.join(source, "sounds")))
    first_picture = next(p for p in pictures if p.endswith(".png"))

    def copy(d, leave_out=(), change=None):
        for sub in ("images", "sounds"):
            os.makedirs(os.path.join(d, sub))
            for name in os.listdir(os.path.join(source, sub)):
                if os.path.join(sub, name) in leave_out:
                    continue
                os.symlink(os.path.join(source, sub, name), os.path.join(d, sub, name))
        if change:
            change(d)

    def replace(path, data):
        os.remove(path)
        if data is None:
            os.mkdir(path)
        else:
            with open(path, "wb") as f:
                f.write(data)

    yield "missing folder", lambda d: None, "does not exist"
    yield "empty folder", lambda d: os.makedirs(d), "lacks"
    yield "pictures only", lambda d: copy(d, leave_out=[os.path.join("sounds", s) for s in sounds]), "lacks"
    yield "sounds only", lambda d: copy(d, leave_out=[os.path.join("images", p) for p in pictures]), "lacks"
    yield f"one picture missing ({first_picture})", lambda d: copy(d, leave_out=[f"images/{first_picture}"]), \
        first_picture
    yield f"one sound missing ({sounds[0]})", lambda d: copy(d, leave_out=[f"sounds/{sounds[0]}"]), sounds[0]
    yield "a picture that is a folder", lambda d: copy(d, change=lambda d: replace(
        os.path.join(d, "images", first_picture), None)), first_picture
    yield "a dangling link for a picture", lambda d: copy(d, change=lambda d: (
        os.remove(os.path.join(d, "images", first_picture)),
        os.symlink("/nowhere.png", os.path.join(d, "images", first_picture)))), first_picture
    with open(os.path.join(source, "images", "timer_barFrame.png"), "rb") as f:
        cut_picture = f.read(200)  # the header reads, the pixels do not
    yield "the timer bar's frame cut short", lambda d: copy(d, change=lambda d: replace(
        os.path.join(d, "images", "timer_barFrame.png"), cut_picture)), "timer_barFrame.png"
    yield "the folder is a file", lambda d: open(d, "w").close(), "is not a folder"
    yield "the whole set", lambda d: copy(d), None


def run_window(programs, env_changes, args, shot, timeout=30):
    folder = os.path.dirname(shot)
    script = os.path.join(folder, "play.txt")
    with open(script, "w") as f:
        f.write(SCRIPT.format(shot=shot))
    env = quiet_env(**env_changes)
    argv = [programs.loorush, "--script", script, "--data-dir", os.path.join(folder, "data"), "--clock",
            "1700000000"] + args
    return run(argv, env=env, timeout=timeout)


def check_display(programs, case):
    name, env_changes, args, must = case
    folder = scratch("display")
    shot = os.path.join(folder, "shot.png")
    result = run_window(programs, env_changes, args, shot)
    problems = []
    refused = result.status == 1 and NO_DISPLAY in result.err and "--headless --script" in result.err
    worked = result.status == 0 and os.path.getsize(shot) > 1000 if os.path.exists(shot) else False
    if result.crashed():
        problems.append(f"crashed or ran on: {result}")
    elif must == "refused" and not refused:
        problems.append(f"not refused: {result}")
    elif must == "works" and not worked:
        problems.append(f"did not play and shoot: {result}")
    elif must == "either" and not (worked or (result.status == 1 and "\nloorush: " in "\n" + result.err)):
        problems.append(f"neither played nor said why: {result}")
    if must == "refused" and result.seconds > 10:
        problems.append(f"took {result.seconds:.0f} s to give up")
    shutil.rmtree(folder, ignore_errors=True)
    return problems


def check_assets(programs, layout, display):
    name, lay_out, named = layout
    folder = scratch("assets")
    assets = os.path.join(folder, "assets")
    lay_out(assets)
    problems = []
    for kind, env_changes, args in (("window", {"DISPLAY": display}, []), ("headless", {}, ["--headless"])):
        shot = os.path.join(folder, f"{kind}.png")
        env_changes = dict(env_changes, LOORUSH_ASSETS=assets)
        result = run_window(programs, env_changes, args, shot)
        if result.crashed():
            problems.append(f"{kind}: crashed: {result}")
        elif named is None and (result.status != 0 or not os.path.exists(shot)):
            problems.append(f"{kind}: did not play: {result}")
        elif named is not None and not (result.status == 1 and assets in result.err and named in result.err):
            problems.append(f"{kind}: did not name {named!r} in {assets}: {result}")
    subprocess.run(["rm", "-rf", folder])
    return problems


def hostile(programs, findings, smoke, pool):
    server = Xvfb()
    try:
        display_cases = list(cases(server.display))
        if smoke:
            display_cases = display_cases[::6]
        for case, problems in zip(display_cases, pool.map(lambda c: check_display(programs, c), display_cases)):
            findings.case("display", case[0], not problems, "; ".join(problems))
        layouts = list(asset_layouts(programs.assets))
        if smoke:
            layouts = layouts[::4]
        for layout, problems in zip(layouts, pool.map(lambda l: check_assets(programs, l, server.display), layouts)):
            findings.case("display", "assets: " + layout[0], not problems, "; ".join(problems))
    finally:
        server.stop()
