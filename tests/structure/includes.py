#!/usr/bin/env python3
"""The house's shape, read from its includes.

Every C++ file of the engine, the game, the hosts, the tools and the
benchmarks belongs to a part; a part may include only the parts listed for
it below. Arrows go one way: hosts -> shared set-up -> game -> engine, and
tools -> the session library (the benchmarks may also run the bot). Only
the backend and the benchmarks see SDL, and no part reaches into another
part's src/ folder.

    includes.py [--draw] [ROOT]   the problems (exit 1 when there is one),
                                  or the drawing: each arrow with its count
"""
import os
import re
import sys

# The first prefix a file's path starts with names its part.
PARTS = [
    ("backend", "engine/backends/sdl/"),
    ("engine", "engine/"),
    ("game", "game/"),
    ("gamehost", "hosts/GameHost."),
    ("probe", "hosts/GameProbe."),
    ("session", "hosts/session/"),
    ("desktop", "hosts/desktop/"),
    ("web", "hosts/web/"),
    ("tools", "tools/"),
    ("bench", "bench/"),
]

# What each part may include, itself aside.
MAY_INCLUDE = {
    "engine": set(),
    "backend": {"engine"},
    "game": {"engine"},
    "gamehost": {"game", "engine", "backend"},
    "probe": {"game", "engine"},
    "session": {"gamehost", "engine", "backend"},
    "desktop": {"session", "gamehost", "engine", "backend"},
    "web": {"gamehost", "engine", "backend"},
    "tools": {"session", "probe", "engine", "backend"},
    "bench": {"tools", "session", "probe", "engine", "backend"},  # the headless one runs the bot
}

SEES_SDL = {"backend", "bench"}

# Where a quoted name is looked for after the including file's own folder.
INCLUDE_ROOTS = [
    "engine/include",
    "engine/backends/sdl/include",
    "game",
    "hosts",
    "hosts/session",
    "hosts/desktop",
    "hosts/web",
    "tools/bot",
    "bench",
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def part_of(path):
    for name, prefix in PARTS:
        if path.startswith(prefix):
            return name
    return None


def source_files(root):
    for top in sorted({prefix.split("/")[0] for _, prefix in PARTS}):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if d not in ("node_modules", "build"))
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, name):
    """The files a quoted name can mean, as paths below root."""
    places = [os.path.dirname(including)] + INCLUDE_ROOTS
    found = set()
    for place in places:
        candidate = os.path.normpath(os.path.join(place, name))
        if not candidate.startswith("..") and os.path.isfile(os.path.join(root, candidate)):
            found.add(candidate)
    return sorted(found)


def private_folder(path):
    """The src/ folder a path lies in, or None."""
    at = path.find("/src/")
    return path[: at + len("/src/")] if at >= 0 else None


def examine(root):
    """(problems, arrows): each problem a line; arrows counts (from, to) includes."""
    problems, arrows = [], {}
    for path in source_files(root):
        part = part_of(path)
        if part is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for mark, name in INCLUDE.findall(text):
            where = f"{path}: #include {mark}{name}{'>' if mark == '<' else mark}"
            if os.path.basename(name).startswith("SDL"):
                if part not in SEES_SDL:
                    problems.append(f"{where}: SDL outside the backend and the benchmarks")
                continue
            if mark == "<":
                continue
            targets = resolve(root, path, name)
            if not targets:
                problems.append(f"{where}: the name matches no file")
                continue
            if len(targets) > 1:
                problems.append(f"{where}: the name matches more than one file ({', '.join(targets)})")
                continue
            target = targets[0]
            to = part_of(target)
            if to is None:
                problems.append(f"{where}: {target} belongs to no part")
                continue
            hidden = private_folder(target)
            if hidden and to != part:
                problems.append(f"{where}: reaches into {hidden}, another part's own files")
            if to != part:
                arrows[(part, to)] = arrows.get((part, to), 0) + 1
                if to not in MAY_INCLUDE[part]:
                    problems.append(f"{where}: {part} may not include {to}")
    return problems, arrows


def drawing(arrows):
    return "\n".join(f"{a:>8} -> {b:<8} {n:4} includes" for (a, b), n in sorted(arrows.items()))


def main(argv):
    draw = "--draw" in argv
    roots = [a for a in argv if a != "--draw"]
    root = roots[0] if roots else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    problems, arrows = examine(root)
    if draw:
        print(drawing(arrows))
    for line in problems:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
