"""Small white icons for buttons, drawn in a box of size s centred on (cx, cy)."""
import math

from shapes import rounded_star
from svg import INK, WHITE, fmt, circle, group, path, polygon, rect, style


def _ink(width):
    return style(WHITE, INK, width)


def _twice(d, width, colour=WHITE):
    """A stroke in colour with an ink outline around it."""
    return path(d, **style(None, INK, width * 2.3)) + path(d, **style(None, colour, width))


def play(cx, cy, s):
    h = s * 0.5
    return path(f"M{fmt(cx - h * 0.7)} {fmt(cy - h)} L{fmt(cx + h)} {fmt(cy)} L{fmt(cx - h * 0.7)} {fmt(cy + h)} Z",
                **_ink(s * 0.1))


def speech(cx, cy, s):
    w, h = s * 0.9, s * 0.62
    d = (f"M{fmt(cx - w / 2)} {fmt(cy - h / 2)} h{fmt(w)} v{fmt(h)} h{fmt(-w * 0.55)} "
         f"l{fmt(-w * 0.22)} {fmt(h * 0.4)} v{fmt(-h * 0.4)} h{fmt(-w * 0.23)} Z")
    dots = "".join(circle(cx + k * s * 0.22, cy, s * 0.06, fill=INK) for k in (-1, 0, 1))
    return path(d, **_ink(s * 0.09)) + dots


def grid(cx, cy, s):
    q = s * 0.36
    out = []
    for dx in (-1, 1):
        for dy in (-1, 1):
            out.append(rect(cx + dx * q * 0.62 - q / 2, cy + dy * q * 0.62 - q / 2, q, q, r=q * 0.25, **_ink(s * 0.08)))
    return "".join(out)


def exit_door(cx, cy, s):
    h = s * 0.8
    door = rect(cx - s * 0.42, cy - h / 2, s * 0.42, h, r=s * 0.05, **_ink(s * 0.09))
    arrow = _twice(f"M{fmt(cx - s * 0.1)} {fmt(cy)} H{fmt(cx + s * 0.42)} M{fmt(cx + s * 0.22)} {fmt(cy - s * 0.2)} "
                   f"L{fmt(cx + s * 0.44)} {fmt(cy)} L{fmt(cx + s * 0.22)} {fmt(cy + s * 0.2)}", s * 0.11)
    return door + arrow


def speaker(cx, cy, s):
    body = path(f"M{fmt(cx - s * 0.45)} {fmt(cy - s * 0.15)} h{fmt(s * 0.2)} l{fmt(s * 0.25)} {fmt(-s * 0.25)} "
                f"v{fmt(s * 0.8)} l{fmt(-s * 0.25)} {fmt(-s * 0.25)} h{fmt(-s * 0.2)} Z", **_ink(s * 0.09))
    waves = "".join(_twice(f"M{fmt(cx + s * r)} {fmt(cy - s * r * 0.9)} Q{fmt(cx + s * (r + 0.2))} {fmt(cy)} "
                           f"{fmt(cx + s * r)} {fmt(cy + s * r * 0.9)}", s * 0.09) for r in (0.15, 0.33))
    return body + waves


def note(cx, cy, s):
    stem = (f"M{fmt(cx - s * 0.18)} {fmt(cy + s * 0.28)} V{fmt(cy - s * 0.36)} L{fmt(cx + s * 0.36)} {fmt(cy - s * 0.46)} "
            f"V{fmt(cy + s * 0.18)}")
    heads = (circle(cx - s * 0.3, cy + s * 0.3, s * 0.15, **_ink(s * 0.08)) +
             circle(cx + s * 0.24, cy + s * 0.2, s * 0.15, **_ink(s * 0.08)))
    return _twice(stem, s * 0.1) + heads


def home(cx, cy, s):
    d = (f"M{fmt(cx)} {fmt(cy - s * 0.45)} L{fmt(cx + s * 0.45)} {fmt(cy - s * 0.02)} H{fmt(cx + s * 0.32)} "
         f"V{fmt(cy + s * 0.42)} H{fmt(cx + s * 0.1)} V{fmt(cy + s * 0.16)} H{fmt(cx - s * 0.1)} V{fmt(cy + s * 0.42)} "
         f"H{fmt(cx - s * 0.32)} V{fmt(cy - s * 0.02)} H{fmt(cx - s * 0.45)} Z")
    return path(d, **_ink(s * 0.09))


def replay(cx, cy, s):
    r = s * 0.32
    a0, a1 = math.radians(-60), math.radians(220)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{fmt(x0)} {fmt(y0)} A{fmt(r)} {fmt(r)} 0 1 1 {fmt(x1)} {fmt(y1)}"
    head = polygon([(x0 + s * 0.2, y0 - s * 0.05), (x0 - s * 0.14, y0 - s * 0.12), (x0 + s * 0.02, y0 + s * 0.2)],
                   **_ink(s * 0.07))
    return _twice(arc, s * 0.11) + head


def arrow_right(cx, cy, s, colour=WHITE):
    d = (f"M{fmt(cx - s * 0.42)} {fmt(cy - s * 0.14)} H{fmt(cx)} V{fmt(cy - s * 0.38)} L{fmt(cx + s * 0.45)} {fmt(cy)} "
         f"L{fmt(cx)} {fmt(cy + s * 0.38)} V{fmt(cy + s * 0.14)} H{fmt(cx - s * 0.42)} Z")
    return path(d, **style(colour, INK, s * 0.09))


def arrow_home(cx, cy, s):
    """The way back: an arrow pointing left."""
    return group(arrow_right(cx, cy, s), transform=f"rotate(180 {fmt(cx)} {fmt(cy)})")


def star(cx, cy, s, fill="#ffd23f"):
    return path(rounded_star(cx, cy, s * 0.5, s * 0.24), **style(fill, INK, s * 0.08))


def check(cx, cy, s):
    d = f"M{fmt(cx - s * 0.36)} {fmt(cy)} L{fmt(cx - s * 0.1)} {fmt(cy + s * 0.28)} L{fmt(cx + s * 0.4)} {fmt(cy - s * 0.3)}"
    return _twice(d, s * 0.14)


def cross(cx, cy, s, colour=WHITE):
    k = s * 0.3
    d = f"M{fmt(cx - k)} {fmt(cy - k)} L{fmt(cx + k)} {fmt(cy + k)} M{fmt(cx + k)} {fmt(cy - k)} L{fmt(cx - k)} {fmt(cy + k)}"
    return _twice(d, s * 0.14, colour)


def strike(cx, cy, s):
    """The red bar across a switched-off icon."""
    d = f"M{fmt(cx - s * 0.42)} {fmt(cy + s * 0.42)} L{fmt(cx + s * 0.42)} {fmt(cy - s * 0.42)}"
    return _twice(d, s * 0.13, "#ff3b47")
