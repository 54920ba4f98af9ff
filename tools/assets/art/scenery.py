"""Backgrounds: tiled walls, floors, glows and the bits of bathroom around them."""
import math
import random

from svg import INK, WHITE, circle, ellipse, group, path, rect, shade, style, fmt


def tiled_wall(c, x, y, w, h, colour, tile=64, grout=None, accent=None, every=5):
    """Square tiles with light grout; every `every`-th tile in a diagonal gets the accent colour."""
    grout = grout or shade(colour, 1.45)
    out = [rect(x, y, w, h, fill=grout)]
    cols, rows = int(w // tile) + 2, int(h // tile) + 2
    for j in range(rows):
        for i in range(cols):
            tx, ty = x + i * tile, y + j * tile
            fill = accent if accent and (i + 2 * j) % every == 0 else colour
            out.append(rect(tx + 3, ty + 3, tile - 6, tile - 6, r=7, fill=fill))
            out.append(rect(tx + 8, ty + 7, tile * 0.35, 5, r=2.5, fill=WHITE, opacity=0.35))
    clip = c.clip(rect(x, y, w, h))
    return group(*out, clip_path=clip)


def checker_floor(c, x, y, w, h, a, b, tile=64):
    out = [rect(x, y, w, h, fill=a)]
    for j in range(int(h // tile) + 1):
        for i in range(int(w // tile) + 1):
            if (i + j) % 2 == 0:
                out.append(rect(x + i * tile, y + j * tile, tile, tile, fill=b))
    clip = c.clip(rect(x, y, w, h))
    return group(*out, clip_path=clip)


def baseboard(x, y, w, colour="#f6f0ff"):
    return rect(x - 10, y - 14, w + 20, 22, **style(colour, INK, 5))


def glow(c, cx, cy, r, colour, opacity=0.8):
    fill = c.radial([(0, colour, opacity), (0.6, colour, opacity * 0.35), (1, colour, 0)])
    return circle(cx, cy, r, fill=fill)


def rays(c, cx, cy, r, colour, count=16, opacity=0.25):
    """A sunburst of soft wedges."""
    out = []
    for k in range(count):
        a0 = 2 * math.pi * k / count
        a1 = a0 + math.pi / count
        out.append(path(f"M{fmt(cx)} {fmt(cy)} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
                        f"L{fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z", fill=colour))
    return group(*out, opacity=opacity)


def bubbles(seed, count, box, rmin=8, rmax=24):
    rnd = random.Random(seed)
    x0, y0, w, h = box
    out = []
    for _ in range(count):
        cx, cy, r = x0 + rnd.random() * w, y0 + rnd.random() * h, rmin + rnd.random() * (rmax - rmin)
        out.append(circle(cx, cy, r, **style("#eefaff", INK, 3.5, opacity=0.95)))
        out.append(circle(cx - r * 0.35, cy - r * 0.35, r * 0.25, fill=WHITE))
    return "".join(out)


def window(cx, cy, w, h):
    """A little window with sky and a cloud."""
    parts = [rect(cx - w / 2, cy - h / 2, w, h, r=18, **style("#fff3d6", INK, 6)),
             rect(cx - w / 2 + 14, cy - h / 2 + 14, w - 28, h - 28, r=10, **style("#a8e6ff", INK, 4)),
             ellipse(cx - w * 0.12, cy + h * 0.05, w * 0.16, h * 0.08, fill=WHITE),
             ellipse(cx + w * 0.02, cy - h * 0.01, w * 0.14, h * 0.1, fill=WHITE),
             circle(cx + w * 0.22, cy - h * 0.2, w * 0.08, fill="#ffe066"),
             path(f"M{fmt(cx)} {fmt(cy - h / 2 + 14)} V{fmt(cy + h / 2 - 14)} M{fmt(cx - w / 2 + 14)} {fmt(cy)} "
                  f"H{fmt(cx + w / 2 - 14)}", **style(None, "#fff3d6", 8))]
    return group(*parts)


def plant(cx, base_y, s=1.0):
    """A potted plant with round leaves."""
    parts = []
    for dx, dy, a in ((-26, -96, -30), (24, -104, 30), (-4, -128, 0), (-36, -60, -55), (36, -66, 55)):
        parts.append(ellipse(cx + dx * s, base_y + dy * s, 18 * s, 34 * s,
                             transform=f"rotate({a} {fmt(cx + dx * s)} {fmt(base_y + dy * s)})",
                             **style("#4cc36b", INK, 4.5 * s)))
    parts.append(path(f"M{fmt(cx - 34 * s)} {fmt(base_y - 52 * s)} H{fmt(cx + 34 * s)} L{fmt(cx + 26 * s)} {fmt(base_y)} "
                      f"H{fmt(cx - 26 * s)} Z", **style("#ff8c5a", INK, 5 * s)))
    parts.append(rect(cx - 38 * s, base_y - 60 * s, 76 * s, 16 * s, r=6 * s, **style("#ff7043", INK, 5 * s)))
    return group(*parts)
