"""The sound effects. Each function returns the samples of one effect.

The sounds that a stage restarts on a timer are exactly as long as that
interval and have very short edges, so that they join up without a gap."""
import math
import random

from synth import (RATE, biquad, fade_edges, mix_into, noise, note, scale, shaped,
                   silence, sweep, tone)

BELL = ((1, 1.0), (2, 0.45), (3, 0.2), (4.2, 0.12))
MARIMBA = ((1, 1.0), (4, 0.22), (9.8, 0.05))
SOFT_SQUARE = ((1, 1.0), (3, 0.3), (5, 0.15), (7, 0.08))


def blip(f0, f1, seconds, level=1.0):
    """A short gliding sine with a quick fade: a bubble, a pop, a click."""
    return shaped(sweep(f0, f1, seconds, level), [(0, 0), (0.004, 1), (seconds * 0.5, 0.7), (seconds, 0)])


def notes(sequence, partials, step, decay, level=1.0, tail=0.3, vibrato=0.0):
    """Notes one after another, `step` seconds apart; each rings for `decay`."""
    total = silence(step * len(sequence) + tail + decay)
    for k, name in enumerate(sequence):
        for part in name.split("+"):
            mix_into(total, tone(note(part), step, partials, decay=decay, tail=tail + decay, vibrato=vibrato),
                     k * step, level)
    return total


# Taps and jingles -------------------------------------------------------------

def button_click():
    out = blip(1100, 520, 0.07, 0.9)
    mix_into(out, biquad(noise(0.006, 1, 0.6), "high", 3000))
    return out + silence(0.03)


def dialog_click():
    return blip(420, 1150, 0.085, 0.9) + silence(0.03)


def success():
    out = notes(["C5", "E5", "G5", "C6"], BELL, 0.085, 0.35, 0.5)
    mix_into(out, notes(["G6", "C7"], BELL, 0.06, 0.25, 0.25), 0.34)
    return out


def completed():
    out = notes(["G4", "C5", "E5"], BELL, 0.11, 0.2, 0.45)
    chord = tone(note("C5"), 0.8, BELL, decay=0.9, tail=0.4, vibrato=0.02)
    for part in ("E5", "G5", "C6"):
        mix_into(chord, tone(note(part), 0.8, BELL, decay=0.9, tail=0.4, vibrato=0.02))
    mix_into(out, scale(chord, 0.3), 0.33)
    mix_into(out, notes(["E6", "G6", "C7"], BELL, 0.07, 0.3, 0.2), 0.45)
    return out


def failed():
    # A gentle "wah wah wah waaah" sliding down, soft enough not to scold.
    out = silence(2.0)
    for k, (name, length) in enumerate((("G4", 0.3), ("F#4", 0.3), ("F4", 0.3), ("E4", 0.9))):
        t = tone(note(name), length, SOFT_SQUARE, attack=0.03, decay=1.2, tail=0.12, vibrato=0.6 if k == 3 else 0.15)
        mix_into(out, biquad(t, "low", 1400), 0.32 * k, 0.45)
    return out


def fail():
    return notes(["E3+G3", "C3+E3"], MARIMBA, 0.18, 0.35, 0.6)


def insect_appear():
    out = shaped(sweep(180, 760, 0.45, 0.7, shape="triangle"), [(0, 0), (0.02, 1), (0.4, 0.8), (0.45, 0)])
    mix_into(out, silence(0.6))
    mix_into(out, notes(["E6", "B6", "E7"], BELL, 0.08, 0.3, 0.22), 0.3)
    return out


def cockroach_killed():
    thump = shaped(sweep(190, 55, 0.2, 0.9), [(0, 0), (0.005, 1), (0.2, 0)])
    splat = shaped(biquad(noise(0.25, 7), "low", 1600), [(0, 0), (0.004, 1), (0.05, 0.35), (0.25, 0)])
    out = mix_into(thump + silence(0.35), splat, 0.0, 0.8)
    mix_into(out, blip(500, 1400, 0.06, 0.6), 0.2)
    mix_into(out, notes(["C6", "G6"], BELL, 0.07, 0.2, 0.2), 0.28)
    return out


def right_sort():
    return notes(["E6", "A6"], BELL, 0.1, 0.25, 0.55, tail=0.1)


def wrong_sort():
    out = silence(0.7)
    for k, name in enumerate(("A4", "E4")):
        mix_into(out, biquad(tone(note(name), 0.2, SOFT_SQUARE, attack=0.02, decay=0.5, tail=0.08), "low", 1200),
                 0.22 * k, 0.5)
    return out


# Sounds restarted on a timer ---------------------------------------------------

def hand_wash(seconds):
    """Soapy rubbing with bubbles popping."""
    rub = biquad(noise(seconds, 11), "band", 1400, q=0.9)
    rub = [v * (0.55 + 0.45 * abs(math.sin(3.14159 * 4 * i / RATE))) for i, v in enumerate(rub)]
    out = scale(rub, 0.5)
    rnd = random.Random(12)
    for k in range(9):
        f = 500 + rnd.random() * 500
        mix_into(out, blip(f, f * 2.2, 0.03 + rnd.random() * 0.02, 0.45), (k + rnd.random() * 0.6) * seconds / 9.5)
    return fade_edges(out, 0.006)


def shower(seconds):
    """A running tap: bright rushing water over a soft body."""
    hiss = biquad(noise(seconds, 21), "band", 3200, q=0.6)
    body = biquad(noise(seconds, 22), "low", 500)
    out = [0.55 * a + 0.9 * b for a, b in zip(hiss, body)]
    rnd = random.Random(23)
    for k in range(4):
        f = 1400 + rnd.random() * 900
        mix_into(out, blip(f, f * 1.5, 0.02, 0.2), rnd.random() * (seconds - 0.03))
    return fade_edges(out, 0.004)


def tissue_unroll(seconds):
    """Paper rustling off the roll: crackly bursts over a soft rumble of the roll."""
    rnd = random.Random(31)
    crackle = biquad(noise(seconds, 32), "high", 2500)
    gate = []
    level = 0.0
    for i in range(len(crackle)):
        if i % 220 == 0:
            level = rnd.random() ** 2
        gate.append(level)
    out = [0.7 * c * g for c, g in zip(crackle, gate)]
    mix_into(out, biquad(noise(seconds, 33), "low", 300), 0, 0.6)
    return fade_edges(out, 0.006)


def spray(seconds):
    """Pssssht: a hiss with a little push at the start."""
    hiss = biquad(biquad(noise(seconds, 41), "high", 3500), "low", 9000)
    return fade_edges(shaped(hiss, [(0, 0.3), (0.03, 1.0), (0.2, 0.8), (seconds, 0.7)]), 0.005)


def doors_move(seconds):
    """Doors rolling along on their rail."""
    rumble = biquad(noise(seconds, 51), "low", 380)
    out = [v * (0.7 + 0.3 * math.sin(2 * math.pi * 20 * i / RATE)) for i, v in enumerate(rumble)]
    mix_into(out, scale(tone(note("A2"), seconds, ((1, 1), (2, 0.3)), attack=0.001, decay=5), 0.15))
    return fade_edges(out, 0.004)


def cockroach_move(seconds):
    """Tiny feet scuttling: quick light ticks in gallops of three."""
    out = scale(biquad(noise(seconds, 61), "high", 5000), 0.05)
    rnd = random.Random(62)
    t = 0.02
    while t < seconds - 0.02:
        for k in range(3):
            f = 2500 + rnd.random() * 1500
            mix_into(out, blip(f, f * 0.8, 0.004, 0.55 - 0.12 * k), t + k * 0.022)
        t += 0.09 + rnd.random() * 0.05
    return fade_edges(out, 0.005)


def dryer(seconds):
    """A warm, steady hand-dryer roar with a gentle motor hum."""
    air = biquad(noise(seconds, 71), "low", 1100)
    air2 = biquad(noise(seconds, 72), "band", 2400, q=0.7)
    out = [0.9 * a + 0.25 * b for a, b in zip(air, air2)]
    for i in range(len(out)):
        t = i / RATE
        out[i] += 0.08 * math.sin(2 * math.pi * 110 * t) + 0.04 * math.sin(2 * math.pi * 220 * t)
        out[i] *= 0.9 + 0.1 * math.sin(2 * math.pi * 0.5 * t)
    return fade_edges(out, 0.01)


def plunger(seconds):
    """Two squelchy plunges and a suction pop each."""
    out = silence(seconds)
    for k, at in enumerate((0.0, seconds / 2)):
        squelch = shaped(sweep(140, 60, 0.22, 0.8), [(0, 0), (0.01, 1), (0.22, 0)])
        wet = shaped(biquad(noise(0.22, 80 + k), "low", 700), [(0, 0), (0.01, 1), (0.22, 0)])
        mix_into(out, [a + 0.6 * b for a, b in zip(squelch, wet)], at)
        mix_into(out, blip(320, 950, 0.05, 0.5), at + 0.3)
    return fade_edges(out, 0.005)


def walking(seconds):
    """Two small footsteps, left and right."""
    out = silence(seconds)
    for k, at in enumerate((0.0, seconds / 2)):
        tap = shaped(biquad(noise(0.05, 90 + k), "low", 900), [(0, 0), (0.003, 1), (0.05, 0)])
        thud = blip(170 - 20 * k, 90, 0.06, 0.8)
        mix_into(out, tap, at + 0.005, 0.8)
        mix_into(out, thud, at + 0.005)
    return out

