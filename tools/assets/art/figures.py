"""The figures that appear in several pictures: hands, bugs, flies,
cockroaches, toilets and tissue rolls."""
import math
import random

from svg import (INK, WHITE, SKIN, SKIN_SHADE, BLUE, GREY, SKY, circle, ellipse, fmt, group, path, rect,
                 style, translate)
from shapes import capsule, face, highlight, blob


# Hands ----------------------------------------------------------------------

def _hand_parts(flip):
    """One hand, palm towards us, fingers up, wrist at (0, 0). Path data pieces."""
    f = -1 if flip else 1
    fingers = [(-39, -196), (-13, -212), (13, -206), (38, -186)]
    parts = [capsule(f * x, -110, f * x, top, 13.5) for x, top in fingers]
    thumb = capsule(-f * 52, -86, -f * 84, -138, 15)
    palm = (f"M{-56 * f} -78 C{-60 * f} -135 {-50 * f} -150 0 -152 "
            f"C{50 * f} -150 {60 * f} -135 {56 * f} -78 C{54 * f} -45 {30 * f} -32 0 -32 "
            f"C{-30 * f} -32 {-54 * f} -45 {-56 * f} -78 Z")
    return parts, thumb, palm


def hand_silhouettes():
    """Path data and transforms of the two hands of a 360 x 240 picture."""
    out = []
    for flip, x, tilt in ((False, 108, 7), (True, 252, -7)):
        fingers, thumb, palm = _hand_parts(flip)
        out.append((f"{translate(x, 236)} rotate({tilt})", fingers + [thumb, palm]))
    return out


def hands(sleeve=BLUE, cuff=WHITE):
    """A pair of friendly hands with sleeves, for a 360 x 240 picture."""
    pieces = []
    for flip, x, tilt in ((False, 108, 7), (True, 252, -7)):
        f = -1 if flip else 1
        fingers, thumb, palm = _hand_parts(flip)
        body = []
        for d in fingers + [thumb]:
            body.append(path(d, **style(SKIN, INK, 5)))
        body.append(path(palm, **style(SKIN, INK, 5)))
        # Knuckle creases and a little palm line keep the hand readable at small size.
        body.append(path(f"M{-30 * f} -98 Q{-10 * f} -90 {12 * f} -100", **style(None, SKIN_SHADE, 4)))
        body.append(highlight(-28 * f, -125, 10, 16, angle=20 * f, opacity=0.45))
        for fx, top in ((-39, -196), (-13, -212), (13, -206), (38, -186)):
            body.append(ellipse(f * fx, top + 10, 6, 4.5, fill=WHITE, opacity=0.6))
        body.append(path(f"M{-34 * f} -34 L{34 * f} -34 L{30 * f} 4 L{-30 * f} 4 Z", **style(sleeve, INK, 5)))
        body.append(rect(-38, -44, 76, 16, r=8, **style(cuff, INK, 5)))
        pieces.append(group(*body, transform=f"{translate(x, 236)} rotate({tilt})"))
    return "".join(pieces)


def clipped_to_hands(canvas, content):
    """Content shown only where the hands of hands() are."""
    # A clip path takes shapes only (no groups), so each piece carries its transform.
    shapes = [path(d, transform=transform) for transform, parts in hand_silhouettes() for d in parts]
    url = canvas.clip(*shapes)
    return group(content, clip_path=url)


# Bugs -----------------------------------------------------------------------

def bug(cx, cy, r, body, pattern="spots", accent=INK, wings=True, wing_angle=0,
        mood="happy", legs=True, antenna_color=INK):
    """A round, smiling beetle of radius r. pattern: spots, stripes, heart, plain."""
    s = r / 40
    parts = []
    if wings:
        for side in (-1, 1):
            a = side * (28 + wing_angle)
            parts.append(ellipse(cx + side * 30 * s, cy - 30 * s, 20 * s, 30 * s,
                                 transform=f"rotate({fmt(a)} {fmt(cx + side * 10 * s)} {fmt(cy - 10 * s)})",
                                 **style("#e8f7ff", INK, 3.5 * s, opacity=0.92)))
    if legs:
        for side in (-1, 1):
            for k, dy in enumerate((-8, 10, 26)):
                x0 = cx + side * 32 * s
                parts.append(path(f"M{fmt(x0)} {fmt(cy + dy * s)} q{fmt(side * 12 * s)} {fmt((2 + 4 * k) * s)} "
                                  f"{fmt(side * 16 * s)} {fmt((12 + 4 * k) * s)}", **style(None, INK, 5 * s)))
    for side in (-1, 1):
        tip_x, tip_y = cx + side * 22 * s, cy - 58 * s
        parts.append(path(f"M{fmt(cx + side * 8 * s)} {fmt(cy - 34 * s)} Q{fmt(cx + side * 10 * s)} {fmt(cy - 52 * s)} "
                          f"{fmt(tip_x)} {fmt(tip_y)}", **style(None, antenna_color, 4 * s)))
        parts.append(circle(tip_x, tip_y, 5.5 * s, **style(accent if accent != INK else body, INK, 3 * s)))
    parts.append(ellipse(cx, cy + 4 * s, 38 * s, 36 * s, **style(body, INK, 5 * s)))
    if pattern == "spots":
        for x, y, rr in ((-22, 18, 6), (22, 18, 6), (-12, 32, 4.5), (12, 32, 4.5), (0, 24, 4)):
            parts.append(circle(cx + x * s, cy + y * s, rr * s, fill=accent))
    elif pattern == "stripes":
        clip_d = f"M{fmt(cx - 38 * s)} {fmt(cy + 4 * s)} a{fmt(38 * s)} {fmt(36 * s)} 0 1 0 {fmt(76 * s)} 0 a{fmt(38 * s)} {fmt(36 * s)} 0 1 0 {fmt(-76 * s)} 0"
        for y in (20, 34):
            parts.append(path(f"M{fmt(cx - 40 * s)} {fmt(cy + y * s)} Q{fmt(cx)} {fmt(cy + (y + 6) * s)} {fmt(cx + 40 * s)} {fmt(cy + y * s)}",
                              **style(None, accent, 7 * s)))
        parts.append(path(clip_d, **style(None, INK, 5 * s)))
    elif pattern == "heart":
        hx, hy = cx, cy + 27 * s
        parts.append(path(f"M{fmt(hx)} {fmt(hy + 7 * s)} C{fmt(hx - 14 * s)} {fmt(hy - 2 * s)} {fmt(hx - 8 * s)} {fmt(hy - 12 * s)} "
                          f"{fmt(hx)} {fmt(hy - 5 * s)} C{fmt(hx + 8 * s)} {fmt(hy - 12 * s)} {fmt(hx + 14 * s)} {fmt(hy - 2 * s)} "
                          f"{fmt(hx)} {fmt(hy + 7 * s)} Z", fill=accent))
    parts.append(highlight(cx - 18 * s, cy - 14 * s, 9 * s, 14 * s, angle=35, opacity=0.5))
    parts.append(face(cx, cy - 6 * s, 0.78 * s, mood))
    return group(*parts)


def fly(cx, cy, s, phase):
    """A round little fly; phase 0..1 is the wing beat (0 up, 0.5 down)."""
    beat = math.cos(2 * math.pi * phase)          # 1 wings up, -1 wings down
    bob = -2.5 * s * beat
    parts = []
    for side in (-1, 1):
        angle = side * (20 + 45 * (beat + 1) / 2)
        parts.append(ellipse(cx + side * 17 * s, cy - 20 * s + bob, 13 * s, 24 * s,
                             transform=f"rotate({fmt(angle)} {fmt(cx + side * 6 * s)} {fmt(cy - 6 * s + bob)})",
                             **style("#dff4ff", INK, 3 * s, opacity=0.9)))
        parts.append(ellipse(cx + side * 17 * s, cy - 24 * s + bob, 5 * s, 12 * s,
                             transform=f"rotate({fmt(angle)} {fmt(cx + side * 6 * s)} {fmt(cy - 6 * s + bob)})",
                             fill=WHITE, opacity=0.7))
    for side in (-1, 1):
        for k in range(3):
            x0 = cx + side * 14 * s
            parts.append(path(f"M{fmt(x0)} {fmt(cy + (6 + 7 * k) * s + bob)} l{fmt(side * 9 * s)} {fmt((6 + 2 * k) * s)}",
                              **style(None, INK, 3.5 * s)))
    parts.append(ellipse(cx, cy + 8 * s + bob, 20 * s, 18 * s, **style("#5b6b8c", INK, 4 * s)))
    parts.append(path(f"M{fmt(cx - 18 * s)} {fmt(cy + 12 * s + bob)} Q{fmt(cx)} {fmt(cy + 18 * s + bob)} {fmt(cx + 18 * s)} {fmt(cy + 12 * s + bob)}",
                      **style(None, "#8797b8", 4 * s)))
    parts.append(circle(cx, cy - 10 * s + bob, 17 * s, **style("#7d8db0", INK, 4 * s)))
    for side in (-1, 1):
        ex = cx + side * 9 * s
        parts.append(circle(ex, cy - 13 * s + bob, 9 * s, **style("#ff5a5f", INK, 3 * s)))
        parts.append(circle(ex + 1.5 * s, cy - 12 * s + bob, 4 * s, fill=INK))
        parts.append(circle(ex + 3 * s, cy - 15 * s + bob, 2 * s, fill=WHITE))
    parts.append(path(f"M{fmt(cx - 5 * s)} {fmt(cy - 1 * s + bob)} Q{fmt(cx)} {fmt(cy + 4 * s + bob)} {fmt(cx + 5 * s)} {fmt(cy - 1 * s + bob)}",
                      **style(None, INK, 2.5 * s)))
    return group(*parts)


def cockroach(cx, cy, s, dead=False):
    """A cartoon cockroach seen from above, head up, in a 110 x 150 box at s = 1."""
    body = "#a65f2e" if not dead else "#8a6a52"
    shell = "#c4773c" if not dead else "#a08672"
    parts = []
    for side in (-1, 1):
        ant = (f"M{fmt(cx + side * 7 * s)} {fmt(cy - 50 * s)} C{fmt(cx + side * 14 * s)} {fmt(cy - 70 * s)} "
               f"{fmt(cx + side * 34 * s)} {fmt(cy - 66 * s)} {fmt(cx + side * 40 * s)} {fmt(cy - 72 * s)}")
        if dead:
            ant = (f"M{fmt(cx + side * 7 * s)} {fmt(cy - 50 * s)} C{fmt(cx + side * 20 * s)} {fmt(cy - 56 * s)} "
                   f"{fmt(cx + side * 34 * s)} {fmt(cy - 48 * s)} {fmt(cx + side * 44 * s)} {fmt(cy - 56 * s)}")
        parts.append(path(ant, **style(None, INK, 3.5 * s)))
        for k, (dy, reach) in enumerate(((-18, 22), (2, 26), (24, 22))):
            x0 = cx + side * 22 * s
            bend = (-1) ** k * 8
            if dead:
                parts.append(path(f"M{fmt(x0)} {fmt(cy + dy * s)} l{fmt(side * reach * s)} {fmt(bend * 0.3 * s)} "
                                  f"l{fmt(side * 6 * s)} {fmt(-10 * s)}", **style(None, INK, 4.5 * s)))
            else:
                parts.append(path(f"M{fmt(x0)} {fmt(cy + dy * s)} l{fmt(side * reach * s)} {fmt((bend - 4) * s)} "
                                  f"l{fmt(side * 4 * s)} {fmt((12 + k * 3) * s)}", **style(None, INK, 4.5 * s)))
    parts.append(ellipse(cx, cy + 12 * s, 27 * s, 44 * s, **style(body, INK, 4.5 * s)))
    for side in (-1, 1):
        parts.append(path(f"M{fmt(cx)} {fmt(cy - 24 * s)} C{fmt(cx + side * 30 * s)} {fmt(cy - 20 * s)} "
                          f"{fmt(cx + side * 30 * s)} {fmt(cy + 40 * s)} {fmt(cx + side * 3 * s)} {fmt(cy + 54 * s)}",
                          **style(shell, INK, 4 * s)))
    parts.append(highlight(cx - 11 * s, cy + 2 * s, 5 * s, 15 * s, angle=10, opacity=0.45))
    parts.append(highlight(cx + 11 * s, cy + 2 * s, 5 * s, 15 * s, angle=-10, opacity=0.35))
    parts.append(ellipse(cx, cy - 36 * s, 24 * s, 19 * s, **style(body, INK, 4.5 * s)))
    parts.append(face(cx, cy - 38 * s, 0.6 * s, "dizzy" if dead else "grin"))
    return group(*parts)


# Bathroom things --------------------------------------------------------------

def toilet_front(cx, base_y, s, lid_open=True, mood=None):
    """A friendly toilet seen from the front, its foot standing on base_y; about 200 x 260 at s = 1."""
    parts = []
    top = base_y - 260 * s
    parts.append(rect(cx - 80 * s, top, 160 * s, 92 * s, r=18 * s, **style(WHITE, INK, 6 * s)))
    parts.append(rect(cx - 90 * s, top - 14 * s, 180 * s, 24 * s, r=12 * s, **style("#eef3fb", INK, 6 * s)))
    parts.append(rect(cx + 40 * s, top + 16 * s, 26 * s, 12 * s, r=6 * s, **style(GREY, INK, 4 * s)))
    parts.append(path(f"M{fmt(cx - 50 * s)} {fmt(base_y - 60 * s)} L{fmt(cx - 40 * s)} {fmt(base_y)} "
                      f"L{fmt(cx + 40 * s)} {fmt(base_y)} L{fmt(cx + 50 * s)} {fmt(base_y - 60 * s)} Z",
                      **style(WHITE, INK, 6 * s)))
    parts.append(path(f"M{fmt(cx - 100 * s)} {fmt(base_y - 150 * s)} Q{fmt(cx - 96 * s)} {fmt(base_y - 52 * s)} "
                      f"{fmt(cx)} {fmt(base_y - 52 * s)} Q{fmt(cx + 96 * s)} {fmt(base_y - 52 * s)} "
                      f"{fmt(cx + 100 * s)} {fmt(base_y - 150 * s)} Z", **style(WHITE, INK, 6 * s)))
    parts.append(ellipse(cx, base_y - 150 * s, 102 * s, 26 * s, **style("#eef3fb", INK, 6 * s)))
    parts.append(ellipse(cx, base_y - 148 * s, 74 * s, 15 * s, **style(SKY, INK, 4 * s)))
    parts.append(ellipse(cx - 20 * s, base_y - 151 * s, 22 * s, 4 * s, fill=WHITE, opacity=0.7))
    parts.append(highlight(cx - 62 * s, base_y - 110 * s, 8 * s, 22 * s, angle=-10, opacity=0.9))
    if mood:
        parts.append(face(cx, top + 46 * s, 1.1 * s, mood))
    return group(*parts)


def tissue_roll(cx, cy, s, full=True):
    """A standing roll of toilet tissue, about 90 x 110 at s = 1."""
    parts = []
    if full:
        parts.append(rect(cx - 44 * s, cy - 42 * s, 88 * s, 90 * s, r=10 * s, **style(WHITE, INK, 5 * s)))
        for k in (-14, 10, 34):
            parts.append(path(f"M{fmt(cx - 42 * s)} {fmt(cy + k * s)} Q{fmt(cx)} {fmt(cy + (k + 8) * s)} {fmt(cx + 42 * s)} {fmt(cy + k * s)}",
                              **style(None, "#d6dcea", 3 * s)))
        parts.append(ellipse(cx, cy - 42 * s, 44 * s, 14 * s, **style("#f4f6fb", INK, 5 * s)))
        parts.append(ellipse(cx, cy - 42 * s, 15 * s, 6 * s, **style("#c98b55", INK, 3.5 * s)))
        parts.append(path(f"M{fmt(cx + 26 * s)} {fmt(cy + 46 * s)} l0 {fmt(14 * s)} l{fmt(18 * s)} {fmt(-6 * s)} l0 {fmt(-12 * s)}",
                          **style(WHITE, INK, 4 * s)))
        parts.append(highlight(cx - 28 * s, cy + 4 * s, 6 * s, 26 * s, angle=0, opacity=0.8))
    else:
        parts.append(rect(cx - 22 * s, cy - 30 * s, 44 * s, 78 * s, r=8 * s, **style("#d9a46d", INK, 5 * s)))
        parts.append(ellipse(cx, cy - 30 * s, 22 * s, 8 * s, **style("#b97d45", INK, 4 * s)))
        parts.append(path(f"M{fmt(cx - 20 * s)} {fmt(cy + 6 * s)} L{fmt(cx + 20 * s)} {fmt(cy - 10 * s)}",
                          **style(None, "#b97d45", 3 * s)))
    return group(*parts)


def mud_spots(seed, count, box, colors):
    """Irregular dirt splats scattered in box = (x, y, w, h)."""
    rnd = random.Random(seed)
    x0, y0, w, h = box
    out = []
    for _ in range(count):
        cx, cy = x0 + rnd.random() * w, y0 + rnd.random() * h
        r = 7 + rnd.random() * 14
        radii = [r * (0.7 + 0.5 * rnd.random()) for _ in range(9)]
        out.append(path(blob(cx, cy, radii), fill=rnd.choice(colors)))
        for _ in range(2):
            a = rnd.random() * 2 * math.pi
            out.append(circle(cx + math.cos(a) * r * 1.5, cy + math.sin(a) * r * 1.5, 2 + rnd.random() * 3,
                              fill=rnd.choice(colors)))
    return "".join(out)

