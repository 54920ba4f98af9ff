"""Damaged saves: the data folder laid out in many broken ways, the game run
on it once, and after each run the store checked. The game must start and
end cleanly, keep every member that can still be read, and never lower the
high score. A member counts as readable when its line is whole in the damaged
text, or when the damage left the text JSON (then what it says is what counts)."""
import fcntl
import json
import os
import shutil
import stat
import subprocess

from common import quiet_env, run, scratch

SCRIPT = "wait 0.5\ndown 520 280\nup 520 280\nwait 8\n"  # the menu, play, a stage lost by waiting
CLOCK = "1700000000"
NOBODY = 65534
ANY = object()
FIRST_LAUNCH_KEYS = {"init": ("init", "DayNumber", "gamePlayCount", "S1", "S2", "S3", "C1", "C2", "C3", "C4", "FB"),
                     "FIRST_RUN": ("FIRST_RUN", "key_sound", "key_music", "APP_RATE_STATUS")}  # a member that the damage destroyed: whatever the game holds is right


def store_text(values):
    """A store as the game writes it: two spaces of indent, sorted keys."""
    return json.dumps(values, indent=2, sort_keys=True) + "\n"


def strict_json(raw):
    """What a strict parser takes: UTF-8, no NaN or Infinity, an object."""
    def refuse(name):
        raise ValueError(name)

    def finite(text):
        if abs(float(text)) == float("inf"):
            raise ValueError(text)
        return float(text)
    try:
        value = json.loads(raw.decode("utf-8"), parse_constant=refuse, parse_float=finite)
    except (UnicodeDecodeError, ValueError, RecursionError):
        return None
    return value if isinstance(value, dict) else None


def repeated_names(raw):
    """The top-level names a parsable text gives more than once, each with all its values."""
    seen = {}
    try:
        top = json.loads(raw.decode("utf-8"), object_pairs_hook=lambda items: items)
    except (UnicodeDecodeError, ValueError, RecursionError):
        return {}
    if not isinstance(top, list):
        return {}
    for name, value in top:
        seen.setdefault(name, []).append(value)
    return {name: values for name, values in seen.items() if len(values) > 1}


def same(a, b):
    return type(a) is type(b) and a == b


def usable(value, like):
    """Whether the game takes `value` for a member whose good value is `like`: a
    flag is a boolean, every number the game keeps (the day, counts, the high
    score) a whole number from 0."""
    if isinstance(like, bool):
        return isinstance(value, bool)
    return isinstance(value, int) and not isinstance(value, bool) and 0 <= value < 2**31


class Good:
    """The save before the damage: the store, and the previous generation."""

    def __init__(self, programs):
        folder = scratch("good")
        played = run([programs.loorush, "--headless", "--script", self._script(folder), "--data-dir", folder,
                      "--clock", CLOCK], env=quiet_env())
        if played.status != 0:
            raise SystemExit(f"hostile: the game did not make a store: {played}")
        values = json.load(open(os.path.join(folder, "store.json")))
        self.backup = dict(values, highScore=30, gamePlayCount=4, key_sound=True)
        self.store = dict(values, highScore=37, gamePlayCount=5, key_sound=False, DayNumber=3)
        self.store_text = store_text(self.store).encode()
        self.backup_text = store_text(self.backup).encode()
        shutil.rmtree(folder)

    @staticmethod
    def _script(folder):
        path = os.path.join(folder, "play.txt")
        with open(path, "w") as f:
            f.write(SCRIPT)
        return path


def member_lines(text):
    """Each member's key and the byte span of its line (newline included)."""
    spans, start = [], 0
    for line in text.split(b"\n"):
        end = start + len(line) + 1
        stripped = line.strip().rstrip(b",")
        if stripped.startswith(b'"') and b":" in stripped:
            spans.append((json.loads(stripped.split(b":")[0]), start, end))
        start = end
    return spans


def readable_after_cut(good_text, length):
    """The members whose line is whole in the first `length` bytes (a value
    that ends the file may have been cut short, so it is not taken)."""
    return {key for key, start, end in member_lines(good_text)
            if (good_text[end - 2:end - 1] == b"," and end - 1 <= length) or end <= length}


def readable_after_flip(good_text, at):
    """The members whose line the flipped byte is not in (a newline flipped
    joins two lines)."""
    touched = set()
    for key, start, end in member_lines(good_text):
        if start <= at < end or (good_text[at:at + 1] == b"\n" and at + 1 == start):
            touched.add(key)
    return {key for key, _, _ in member_lines(good_text)} - touched


def expectation(good, damaged_store, store_keys, damaged_backup=None, backup_keys=None):
    """The values each member may read as after the run: the store's where it
    can be read; where its line was damaged, the store's or the backup's; else
    anything (ANY)."""
    def side(text, keys, values):
        parsed = strict_json(text) if text is not None else None
        if parsed is None:
            return {k: values[k] for k in (keys or ())}, False, set()
        repeated = repeated_names(text)
        taken = {}
        for k, v in parsed.items():
            if k in repeated:
                # A name given twice: the last usable value, the higher for the high score.
                good_ones = [x for x in repeated[k] if k in values and usable(x, values[k])]
                if good_ones:
                    taken[k] = max(good_ones) if k == "highScore" else good_ones[-1]
            elif k in values and usable(v, values[k]):
                taken[k] = v
        return taken, True, set(repeated)

    store_side, store_whole, store_repeated = side(damaged_store, store_keys, good.store)
    backup_side, backup_whole, _ = side(good.backup_text if damaged_backup is None else damaged_backup, backup_keys,
                                        good.backup)
    # A store with a name twice, or a value outside its rule, is damage: a whole backup's value wins there.
    backup_whole = backup_whole and (damaged_backup is None or strict_json(damaged_backup) is not None)
    expected = {}
    for key in good.store:
        if key in store_repeated and backup_whole and key in backup_side:
            expected[key] = [backup_side[key]]
        elif key in store_side:
            expected[key] = [store_side[key]]
        elif store_whole or damaged_store is None:
            expected[key] = [backup_side[key]] if key in backup_side else ANY
        else:
            # A damaged line may still be read from the text, or come from the backup.
            expected[key] = [good.store[key]] + ([backup_side[key]] if key in backup_side else [])
            if key not in backup_side:
                expected[key] = ANY
        if isinstance(expected[key], list) and ANY in expected[key]:
            expected[key] = ANY
    # The game's first launch sets these afresh (the high score stays).
    for flag, keys in FIRST_LAUNCH_KEYS.items():
        if expected.get(flag) != [True]:
            for key in keys:
                expected[key] = ANY
    # The play record grows with every run that plays: its time and its stages.
    for key in expected:
        if key.startswith(("playSeconds", "playStages", "playWon", "playDay")):
            expected[key] = ANY
    return expected


class Case:
    def __init__(self, name, lay_out, expected=None, status=0, as_nobody=False, unchanged=(), said=None):
        self.name = name
        self.lay_out = lay_out      # lay_out(folder) makes the damage
        self.expected = expected    # member -> value (or ANY) in the store after the run; None: not saved
        self.status = status
        self.as_nobody = as_nobody
        self.unchanged = unchanged  # files (relative to the case folder) that must be byte for byte the same
        self.said = said            # a text the run must print on standard error


def write(path, data, mode=0o600):
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def files_in(folder, names):
    snapshot = {}
    for name in names:
        path = os.path.join(folder, name)
        try:
            if os.path.islink(path):
                snapshot[name] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                snapshot[name] = ("folder", sorted(os.listdir(path)))
            elif not os.path.isfile(path):
                snapshot[name] = ("special", stat.S_IFMT(os.stat(path).st_mode))
            else:
                with open(path, "rb") as f:
                    snapshot[name] = ("file", f.read())
        except OSError as e:
            snapshot[name] = ("error", e.errno)
    return snapshot


def play(programs, case):
    base = scratch("save")
    os.chmod(base, 0o755)
    data = os.path.join(base, "data")
    os.mkdir(data)
    case.lay_out(data)
    before = files_in(base, case.unchanged)
    script = os.path.join(base, "play.txt")
    write(script, SCRIPT.encode(), 0o644)
    argv = [programs.loorush, "--headless", "--script", script, "--data-dir", data, "--clock", CLOCK]
    preexec = None
    if case.as_nobody:
        def preexec():
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)
    result = run_as(argv, preexec)
    problems = []
    if result.crashed() or result.status != case.status:
        problems.append(f"exit: {result}")
    if case.said and case.said not in result.err:
        problems.append(f"did not say {case.said!r}: {result.err.strip()[-300:]!r}")
    if case.expected is not None:
        after = store_after(data)
        if after is None:
            problems.append("the store is not a JSON object after the run")
        else:
            for key, allowed in case.expected.items():
                if allowed is not ANY and not any(same(after.get(key), v) for v in allowed):
                    problems.append(f"{key} is {after.get(key)!r}, expected {' or '.join(map(repr, allowed))}")
            lowest = case.expected.get("highScore")
            if lowest is ANY and after.get("highScore", 0) < 0:
                problems.append("a negative high score")
    after_files = files_in(base, case.unchanged)
    for name in case.unchanged:
        if before[name] != after_files[name]:
            problems.append(f"{name} changed")
    restore_permissions(base)
    shutil.rmtree(base, ignore_errors=True)
    return "; ".join(problems)


def run_as(argv, preexec):
    if preexec is None:
        return run(argv, env=quiet_env())
    import time
    from common import Run
    started = time.monotonic()
    p = subprocess.run(argv, env=quiet_env(HOME="/nonexistent"), stdin=subprocess.DEVNULL, capture_output=True,
                       preexec_fn=preexec, timeout=60)
    return Run(p.returncode, p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace"),
               time.monotonic() - started)


def store_after(data):
    path = os.path.join(data, "store.json")
    try:
        with open(path, "rb") as f:
            return strict_json(f.read())
    except OSError:
        return None


def restore_permissions(base):
    for root, dirs, files in os.walk(base):
        for name in dirs:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                os.chmod(path, 0o755)


# ---- the kinds of damage ------------------------------------------------------------------------


def damaged_store(good, name, damaged, keys):
    """store.json holding `damaged`, alone and beside a whole backup; `keys` are
    the members whose lines its text still holds whole."""
    yield Case(name, lambda d: write(os.path.join(d, "store.json"), damaged),
               expectation(good, damaged, keys, damaged_backup=b"", backup_keys=set()))
    yield Case(name + ", backup whole",
               lambda d: (write(os.path.join(d, "store.json"), damaged),
                          write(os.path.join(d, "store.json.bak"), good.backup_text)),
               expectation(good, damaged, keys))


def cuts(good, every):
    """store.json cut at every length, with and without the backup; the backup
    cut at every length beside a store cut to nothing."""
    text = good.store_text
    for length in range(0, len(text), every):
        cut = text[:length]
        yield from damaged_store(good, f"store cut at {length}", cut, readable_after_cut(text, length))
    backup = good.backup_text
    for length in range(0, len(backup), every):
        cut = backup[:length]
        yield Case(f"backup cut at {length}, store empty",
                   lambda d, cut=cut: (write(os.path.join(d, "store.json"), b""),
                                       write(os.path.join(d, "store.json.bak"), cut)),
                   expectation(good, b"", set(), cut, readable_after_cut(backup, length)))
        yield Case(f"backup cut at {length}, store missing",
                   lambda d, cut=cut: write(os.path.join(d, "store.json.bak"), cut),
                   expectation(good, b"", set(), cut, readable_after_cut(backup, length)))


def flips(good, every):
    """One bit flipped, at every bit of the store, alone and beside a whole backup."""
    text = good.store_text
    for at in range(len(text)):
        for bit in range(8):
            if (at * 8 + bit) % every:
                continue
            flipped = bytearray(text)
            flipped[at] ^= 1 << bit
            flipped = bytes(flipped)
            keys = readable_after_flip(text, at)
            yield from damaged_store(good, f"store bit {bit} of byte {at} flipped", flipped, keys)


def with_member(good, key, raw_value):
    """The good store's text with one member's value replaced by raw JSON text."""
    lines = good.store_text.split(b"\n")
    for i, line in enumerate(lines):
        if line.strip().startswith(b'"' + key.encode() + b'":'):
            comma = b"," if line.endswith(b",") else b""
            lines[i] = b'  "' + key.encode() + b'": ' + raw_value + comma
    return b"\n".join(lines)


def odd_types(good):
    """Known members holding what the game cannot take, beside a whole backup and alone."""
    odd = [b'"37"', b"37.0", b"3.7e1", b"[37]", b'{"v": 37}', b"null", b"true", b"-5", b"2147483648",
           b"-2147483649", b"1e400", b"99999999999999999999999", b"-0", b"0.5"]
    for key in ("highScore", "key_sound", "DayNumber"):
        for raw in odd:
            text = with_member(good, key, raw)
            keys = set(good.store) - {key}
            yield from damaged_store(good, f"{key} is {raw.decode()}", text, keys)


def bad_bytes(good):
    """Sound text with one bad byte or value, and the stores no parser takes."""
    text = good.store_text
    body = text.rstrip().rstrip(b"}")
    unrelated = {
        "byte-order mark": b"\xef\xbb\xbf" + text,
        "trailing NUL": text + b"\0",
        "NUL inside": text[:40] + b"\0" + text[40:],
        "NaN member": body + b',\n  "odd": NaN\n}\n',
        "Infinity member": body + b',\n  "odd": -Infinity\n}\n',
        "1e400 member": body + b',\n  "odd": 1e400\n}\n',
        "invalid UTF-8 key": body + b',\n  "\xff\xfe": 1\n}\n',
        "overlong UTF-8 key": body + b',\n  "\xc0\xaf": 1\n}\n',
        "surrogate escape key": body + b',\n  "\\ud800": 1\n}\n',
        "escaped NUL key": body + b',\n  "a\\u0000b": 1\n}\n',
        "trailing garbage": text + b"garbage",
        "trailing second object": text + b"{}",
        "CRLF lines": text.replace(b"\n", b"\r\n"),
        "all on one line": json.dumps(good.store, sort_keys=True).encode(),
        "no commas": text.replace(b",\n", b"\n"),
        "single quotes": text.replace(b'"', b"'"),
        "unclosed string at the end": body + b',\n  "odd": "never ends\n',
        "UTF-16": text.decode().encode("utf-16"),
    }
    for name, damaged in unrelated.items():
        keys = {k for k, _, _ in member_lines(text) if k.encode() in damaged.replace(b"\r", b"")}
        if name in ("UTF-16", "single quotes"):
            keys = set()
        yield from damaged_store(good, name, damaged, keys)
    for name, damaged in {"a JSON array": b"[1, 2]", "a JSON string": b'"highScore"', "a number": b"37",
                          "null": b"null", "empty object": b"{}", "only blanks": b" \n\t\n"}.items():
        yield Case(name + ", backup whole",
                   lambda d, t=damaged: (write(os.path.join(d, "store.json"), t),
                                         write(os.path.join(d, "store.json.bak"), good.backup_text)),
                   expectation(good, damaged, set()))


def duplicates(good):
    text = good.store_text.rstrip().rstrip(b"}")
    for name, extra in {"highScore twice, lower last": b',\n  "highScore": 12\n}\n',
                        "highScore twice, higher last": b',\n  "highScore": 90\n}\n',
                        "highScore twice, the last of the wrong type": b',\n  "highScore": "x"\n}\n',
                        "key_sound twice": b',\n  "key_sound": true\n}\n'}.items():
        damaged = text + extra
        yield Case(name, lambda d, t=damaged: write(os.path.join(d, "store.json"), t),
                   expectation(good, damaged, set(good.store), damaged_backup=b"", backup_keys=set()))
        yield Case(name + ", backup whole",
                   lambda d, t=damaged: (write(os.path.join(d, "store.json"), t),
                                         write(os.path.join(d, "store.json.bak"), good.backup_text)),
                   expectation(good, damaged, set(good.store)))


def sizes(good):
    """Stores too large to load, and the nesting no parser follows."""
    body = good.store_text.rstrip().rstrip(b"}")
    padding = b"".join(b'  "unknown%07d": %d,\n' % (i, i) for i in range(60000))
    huge = b"{\n" + padding + body.lstrip(b"{\n") + b"\n}\n"
    huge_first = body + b",\n" + padding.rstrip(b",\n") + b"\n}\n"
    deep = body + b',\n  "deep": ' + b"[" * 200000 + b"]" * 200000 + b"\n}\n"
    deep_open = body + b',\n  "deep": ' + b"[" * 200000 + b"\n}\n"
    cases = {
        "2 MB of unknown members before the known": (huge, set(good.store)),
        "2 MB of unknown members after the known": (huge_first, set(good.store)),
        "2 MB of blanks inside": (text_with_blanks(good.store_text, 2 << 20), set(good.store)),
        "nested 200000 deep, closed": (deep, set(good.store)),
        "nested 200000 deep, never closed": (deep_open, set(good.store)),
        "a 1 MiB string member": (body + b',\n  "long": "' + b"x" * (1 << 20) + b'"\n}\n', set(good.store)),
    }
    for name, (damaged, keys) in cases.items():
        yield Case(name, lambda d, t=damaged: write(os.path.join(d, "store.json"), t),
                   expectation(good, damaged, keys, damaged_backup=b"", backup_keys=set()))
    yield Case("100 MB of unknown members",
               lambda d: write_huge(os.path.join(d, "store.json"), good, 100 << 20),
               expectation(good, None, set(good.store), damaged_backup=b"", backup_keys=set()))
    yield Case("store and backup both 100 MB of zeros",
               lambda d: (sparse(os.path.join(d, "store.json"), 100 << 20),
                          sparse(os.path.join(d, "store.json.bak"), 100 << 20)),
               expectation(good, b"", set(), b"", set()))


def text_with_blanks(text, size):
    return text[:2] + b" " * size + text[2:]


def write_huge(path, good, size):
    body = good.store_text.rstrip().rstrip(b"}")
    row = b'  "u%012d": 1,\n'
    with open(path, "wb") as f:
        f.write(b"{\n")
        i, written = 0, 0
        while written < size:
            chunk = b"".join(row % (i + j) for j in range(10000))
            f.write(chunk)
            written += len(chunk)
            i += 10000
        f.write(body.lstrip(b"{\n") + b"\n}\n")
    os.chmod(path, 0o600)


def sparse(path, size):
    with open(path, "wb") as f:
        f.truncate(size)


def lay_out_store_and_backup(good):
    def lay(d):
        write(os.path.join(d, "store.json"), good.store_text)
        write(os.path.join(d, "store.json.bak"), good.backup_text)
    return lay


def places(good):
    """What lies in the store's place: folders, links, devices, fifos."""
    backup = lambda d: write(os.path.join(d, "store.json.bak"), good.backup_text)
    from_backup = expectation(good, None, set())

    def elsewhere(d):
        outside = os.path.join(os.path.dirname(d), "outside.json")
        write(outside, good.store_text)
        os.symlink(outside, os.path.join(d, "store.json"))

    yield Case("store is a link to a whole store elsewhere", elsewhere, expectation(good, good.store_text, set()),
               unchanged=("outside.json",))
    for name, lay in {
        "a folder": lambda d: (os.mkdir(os.path.join(d, "store.json")),
                               write(os.path.join(d, "store.json", "inside"), b"keep")),
        "a link to /dev/zero": lambda d: os.symlink("/dev/zero", os.path.join(d, "store.json")),
        "a link to itself": lambda d: os.symlink("store.json", os.path.join(d, "store.json")),
        "a fifo": lambda d: os.mkfifo(os.path.join(d, "store.json")),
        "a link to a folder": lambda d: os.symlink("/", os.path.join(d, "store.json")),
        # A regular file whose every read fails with EIO.
        "a link to a file that cannot be read": lambda d: os.symlink("/proc/self/mem", os.path.join(d, "store.json")),
    }.items():
        yield Case(f"store is {name}, backup whole", lambda d, lay=lay: (lay(d), backup(d)), None,
                   unchanged=("data/store.json",), said="store.json")
        yield Case(f"store is {name}, backup whole: the backup is read",
                   lambda d, lay=lay: (lay(d), backup(d)), None, said="read the previous save")
    yield Case("dangling link in the store's place, backup whole",
               lambda d: (os.symlink("nowhere.json", os.path.join(d, "store.json")), backup(d)), from_backup)
    yield Case("backup is a folder, store damaged",
               lambda d: (write(os.path.join(d, "store.json"), good.store_text[:100]),
                          os.mkdir(os.path.join(d, "store.json.bak"))),
               expectation(good, good.store_text[:100], readable_after_cut(good.store_text, 100), b"", set()))
    yield Case("backup is a link to /dev/zero, store damaged",
               lambda d: (write(os.path.join(d, "store.json"), good.store_text[:100]),
                          os.symlink("/dev/zero", os.path.join(d, "store.json.bak"))),
               expectation(good, good.store_text[:100], readable_after_cut(good.store_text, 100), b"", set()))
    yield Case("backup is a fifo, store damaged",
               lambda d: (write(os.path.join(d, "store.json"), good.store_text[:100]),
                          os.mkfifo(os.path.join(d, "store.json.bak"))),
               expectation(good, good.store_text[:100], readable_after_cut(good.store_text, 100), b"", set()))
    yield Case("backup's temporary is a folder",
               lambda d: (lay_out_store_and_backup(good)(d), os.mkdir(os.path.join(d, "store.json.bak.tmp"))),
               expectation(good, good.store_text, set()))
    yield Case("a thousand unfinished saves left",
               lambda d: (lay_out_store_and_backup(good)(d),
                          [write(os.path.join(d, f"store.json.tmp-{i:06d}"), b"{") for i in range(1000)]),
               expectation(good, good.store_text, set()))
    yield Case("five hundred damaged stores kept aside, store damaged",
               lambda d: (lay_out_store_and_backup(good)(d), write(os.path.join(d, "store.json"), b"{"),
                          [write(os.path.join(d, f"store.json.damaged-{i}"), b"x") for i in range(1, 501)]),
               from_backup)


def permissions(good):
    """Files and folders that the game's user may not read or write (run as nobody)."""
    def owned(d, *names):
        os.chown(d, NOBODY, NOBODY)
        for name in names:
            os.chown(os.path.join(d, name), NOBODY, NOBODY)

    # A store that cannot be read is no damage: it and its backup stay as they are, nothing is saved.
    both = ("data/store.json", "data/store.json.bak")
    yield Case("store unreadable, backup whole",
               lambda d: (lay_out_store_and_backup(good)(d), owned(d, "store.json", "store.json.bak"),
                          os.chmod(os.path.join(d, "store.json"), 0)),
               None, as_nobody=True, unchanged=both, said="playing without saving")
    yield Case("store and backup unreadable",
               lambda d: (lay_out_store_and_backup(good)(d), owned(d, "store.json", "store.json.bak"),
                          os.chmod(os.path.join(d, "store.json"), 0), os.chmod(os.path.join(d, "store.json.bak"), 0)),
               None, as_nobody=True, unchanged=both, said="playing without saving")
    yield Case("another user's store, mode 0600, in the player's folder (it could be renamed, not read)",
               lambda d: (lay_out_store_and_backup(good)(d), owned(d, "store.json.bak")),
               None, as_nobody=True, unchanged=both, said="playing without saving")
    yield Case("folder read-only",
               lambda d: (lay_out_store_and_backup(good)(d), os.chmod(d, 0o555)),
               None, as_nobody=True, unchanged=("data/store.json", "data/store.json.bak", "data"),
               said="playing without saving")
    yield Case("folder cannot be entered",
               lambda d: (lay_out_store_and_backup(good)(d), os.chmod(d, 0o700)),
               None, as_nobody=True, said="playing without saving")
    yield Case("store owned by root, read-only, folder the player's",
               lambda d: (lay_out_store_and_backup(good)(d), os.chown(d, NOBODY, NOBODY),
                          os.chmod(os.path.join(d, "store.json"), 0o444)),
               expectation(good, good.store_text, set()), as_nobody=True)
    yield Case("store writable but folder read-only for the player",
               lambda d: (lay_out_store_and_backup(good)(d), owned(d, "store.json", "store.json.bak"),
                          os.chmod(d, 0o555)),
               None, as_nobody=True, unchanged=("data/store.json",), said="playing without saving")


def locks(good):
    """The lock file damaged, or held by another process."""
    store = lay_out_store_and_backup(good)
    whole = expectation(good, good.store_text, set())
    lock = lambda d: os.path.join(d, "loorush.lock")
    yield Case("lock file holds garbage", lambda d: (store(d), write(lock(d), os.urandom(5000))), whole)
    yield Case("lock file is a link to /dev/null",
               lambda d: (store(d), os.symlink("/dev/null", lock(d))), None,
               unchanged=("data/store.json", "data/store.json.bak"), said="playing without saving")
    yield Case("lock file is a folder", lambda d: (store(d), os.mkdir(lock(d))), None,
               unchanged=("data/store.json",), said="playing without saving")
    yield Case("lock file is a fifo", lambda d: (store(d), os.mkfifo(lock(d))), whole)
    yield Case("lock file read-only for the player",
               lambda d: (store(d), write(lock(d), b""), os.chmod(lock(d), 0o400),
                          os.chown(d, NOBODY, NOBODY),
                          [os.chown(os.path.join(d, n), NOBODY, NOBODY) for n in ("store.json", "store.json.bak")]),
               None, as_nobody=True, unchanged=("data/store.json",), said="playing without saving")
    yield Case("lock file held by a POSIX record lock", lambda d: (store(d), hold_lock(lock(d), fcntl.lockf)),
               whole)
    yield Case("lock held by another process", lambda d: (store(d), hold_lock(lock(d), fcntl.flock)), None,
               status=1, unchanged=("data/store.json", "data/store.json.bak"), said="already running")


HELD = []  # open files whose locks stand in for another copy of the game


def hold_lock(path, how):
    f = open(path, "a+")
    if how is fcntl.flock:
        fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    else:
        fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    HELD.append(f)


def all_cases(good, smoke):
    every = 37 if smoke else 1
    kinds = [cuts(good, 29 if smoke else 1), flips(good, 97 if smoke else every), bad_bytes(good),
             odd_types(good), duplicates(good), places(good), permissions(good), locks(good)]
    if not smoke:
        kinds.append(sizes(good))
    for kind in kinds:
        yield from kind


def nobody_can_run(programs):
    p = subprocess.run([programs.loorush, "--version"], capture_output=True, preexec_fn=lambda: (
        os.setgroups([]), os.setgid(NOBODY), os.setuid(NOBODY)))
    return p.returncode == 0 and os.access(programs.assets, os.R_OK)


def hostile(programs, findings, smoke, pool):
    good = Good(programs)
    cases = list(all_cases(good, smoke))
    if os.geteuid() != 0 or not nobody_can_run(programs):
        print("saves: the cases as the user nobody are left out (not root, or nobody cannot run the build)")
        cases = [c for c in cases if not c.as_nobody]
    for case, problem in zip(cases, pool.map(lambda c: play(programs, c), cases)):
        findings.case("save", case.name, not problem, problem)
    for f in HELD:
        f.close()
    HELD.clear()
