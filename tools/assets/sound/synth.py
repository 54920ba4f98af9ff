"""A small synthesiser: tones, noise, filters and envelopes on lists of floats (-1..1) at 44.1 kHz."""
import math
import random
import struct
import wave

RATE = 44100
NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Frequency of a note such as "A4", "C#5" or "Bb3"."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE_NAMES[letter] + shift + (int(rest) - 4) * 12
    return 440.0 * 2 ** (semis / 12)


def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix_into(buf, part, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds part into buf from a time on; with wrap, what runs past the end continues at the start."""
    start = samples(at_seconds)
    n = len(buf)
    for i, v in enumerate(part):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += v * gain
    return buf


def envelope(length, attack, release, hold_level=1.0, curve=1.0):
    """Attack, then an exponential-ish fall to zero over the rest (release is the fall's time constant)."""
    a = max(1, samples(attack))
    out = []
    for i in range(length):
        if i < a:
            out.append((i / a) * hold_level)
        else:
            t = (i - a) / RATE
            out.append(hold_level * math.exp(-t / release) ** curve)
    return out


def fade_edges(x, seconds=0.01):
    """Short fades at both ends, so that a sound starts and stops without a click."""
    n = min(samples(seconds), len(x) // 2)
    for i in range(n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / n)
        x[i] *= g
        x[-1 - i] *= g
    return x


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=0.4, vibrato=0.0, tail=0.0):
    """A note of the given partials (multiple, level) with a plucked envelope; partial k decays k times faster."""
    n = samples(seconds + tail)
    out = [0.0] * n
    for mult, level in partials:
        f = freq * mult
        if f >= RATE / 2:
            continue
        env = envelope(n, attack, decay / (1 + 0.6 * (mult - 1)))
        w = 2 * math.pi * f / RATE
        vib = 2 * math.pi * 5.5 / RATE
        for i in range(n):
            ph = w * i + (vibrato * math.sin(vib * i) if vibrato else 0.0)
            out[i] += level * env[i] * math.sin(ph)
    # Let go at the written end: a fast release over the tail.
    end = samples(seconds)
    rel = max(1, n - end)
    for i in range(end, n):
        out[i] *= 1 - (i - end) / rel
    return out


def sweep(f0, f1, seconds, level=1.0, shape="sine", exponential=True):
    """A tone gliding from f0 to f1."""
    n = samples(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if exponential else f0 + (f1 - f0) * t
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase)
        if shape == "triangle":
            s = 2 / math.pi * math.asin(s)
        elif shape == "square":
            s = math.tanh(4 * s)
        out.append(level * s)
    return out


def noise(seconds, seed, level=1.0):
    rnd = random.Random(seed)
    return [level * (2 * rnd.random() - 1) for _ in range(samples(seconds))]


def biquad(x, kind, freq, q=0.707):
    """The usual second-order low-pass, high-pass or band-pass filter."""
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    if kind == "low":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
    elif kind == "high":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    else:
        b = (alpha, 0.0, -alpha)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2 = (v / a0 for v in b)
    a1, a2 = a1 / a0, a2 / a0
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for v in x:
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def shaped(x, points):
    """Multiplies x by a piecewise-linear curve given as (seconds, level) points."""
    out = list(x)
    pts = sorted(points)
    for i in range(len(out)):
        t = i / RATE
        for (t0, l0), (t1, l1) in zip(pts, pts[1:]):
            if t0 <= t <= t1:
                out[i] *= l0 + (l1 - l0) * (t - t0) / max(1e-9, t1 - t0)
                break
        else:
            out[i] *= pts[-1][1] if t > pts[-1][0] else pts[0][1]
    return out


def scale(x, gain):
    return [v * gain for v in x]


def normalised(x, peak=0.89):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def write_wav(path, x):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in x))


def read_wav(path):
    with wave.open(path, "rb") as f:
        if f.getnchannels() != 1 or f.getsampwidth() != 2:
            raise SystemExit(f"{path}: expected 16-bit mono")
        data = f.readframes(f.getnframes())
    return [v / 32767 for v in struct.unpack(f"<{len(data) // 2}h", data)]
