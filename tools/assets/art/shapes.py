"""Shape building blocks shared by the figures: capsules, blobs, stars,
highlights, drops and friendly faces."""
import math

from svg import (INK, WHITE, PINK, circle, ellipse, fmt, group, path, style)


def capsule(x1, y1, x2, y2, r):
    """A stadium from (x1, y1) to (x2, y2) with round ends of radius r, as path data."""
    ang = math.atan2(y2 - y1, x2 - x1)
    nx, ny = -math.sin(ang) * r, math.cos(ang) * r
    return (f"M{fmt(x1 + nx)} {fmt(y1 + ny)} L{fmt(x2 + nx)} {fmt(y2 + ny)} "
            f"A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x2 - nx)} {fmt(y2 - ny)} "
            f"L{fmt(x1 - nx)} {fmt(y1 - ny)} A{fmt(r)} {fmt(r)} 0 0 0 {fmt(x1 + nx)} {fmt(y1 + ny)} Z")


def blob(cx, cy, radii):
    """A closed smooth curve through points at the given radii, evenly spaced around (cx, cy)."""
    n = len(radii)
    pts = [(cx + r * math.cos(2 * math.pi * i / n - math.pi / 2),
            cy + r * math.sin(2 * math.pi * i / n - math.pi / 2)) for i, r in enumerate(radii)]
    return smooth_closed(pts)


def smooth_closed(pts):
    """Catmull-Rom curve through the points, closed, as cubic path data."""
    n = len(pts)
    d = f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f" C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} "
              f"{fmt(p2[0])} {fmt(p2[1])}")
    return d + " Z"


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star(cx, cy, outer, inner, points=5):
    return smooth_closed(star_points(cx, cy, outer, inner, points))


def highlight(cx, cy, rx, ry, angle=-30, opacity=0.55):
    return ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity,
                   transform=f"rotate({angle} {fmt(cx)} {fmt(cy)})")


def face(cx, cy, s=1.0, mood="happy", look=(1.5, 0)):
    """Two big eyes, cheeks and a mouth. s scales it; mood is happy, grin,
    worried, sad, surprised or dizzy."""
    parts = []
    ex = 15 * s
    for side in (-1, 1):
        x = cx + side * ex
        if mood == "dizzy":
            r = 7 * s
            parts.append(path(f"M{fmt(x - r)} {fmt(cy - r)} L{fmt(x + r)} {fmt(cy + r)} "
                              f"M{fmt(x + r)} {fmt(cy - r)} L{fmt(x - r)} {fmt(cy + r)}",
                              **style(None, INK, 3.5 * s)))
            continue
        parts.append(ellipse(x, cy, 9.5 * s, 11.5 * s, **style(WHITE, INK, 3 * s)))
        px, py = x + look[0] * s, cy + look[1] * s + 1 * s
        parts.append(circle(px, py, 5.5 * s, fill=INK))
        parts.append(circle(px + 2.2 * s, py - 2.6 * s, 2.1 * s, fill=WHITE))
        if mood in ("worried", "sad"):
            tilt = side * 4 * s
            parts.append(path(f"M{fmt(x - 9 * s)} {fmt(cy - 17 * s - tilt)} "
                              f"L{fmt(x + 9 * s)} {fmt(cy - 17 * s + tilt)}",
                              **style(None, INK, 3 * s)))
    for side in (-1, 1):
        parts.append(ellipse(cx + side * 27 * s, cy + 11 * s, 6.5 * s, 4.2 * s, fill=PINK, opacity=0.65))
    my = cy + 14 * s
    if mood == "happy":
        parts.append(path(f"M{fmt(cx - 9 * s)} {fmt(my)} Q{fmt(cx)} {fmt(my + 9 * s)} {fmt(cx + 9 * s)} {fmt(my)}",
                          **style(None, INK, 3.5 * s)))
    elif mood == "grin":
        parts.append(path(f"M{fmt(cx - 11 * s)} {fmt(my - 1 * s)} Q{fmt(cx)} {fmt(my + 16 * s)} "
                          f"{fmt(cx + 11 * s)} {fmt(my - 1 * s)} Z", **style("#7a2639", INK, 3 * s)))
        parts.append(ellipse(cx, my + 6 * s, 5 * s, 2.6 * s, fill="#ff8fa3"))
    elif mood in ("worried", "sad"):
        parts.append(path(f"M{fmt(cx - 8 * s)} {fmt(my + 5 * s)} Q{fmt(cx)} {fmt(my - 3 * s)} {fmt(cx + 8 * s)} {fmt(my + 5 * s)}",
                          **style(None, INK, 3.5 * s)))
    elif mood in ("surprised", "dizzy"):
        parts.append(ellipse(cx, my + 3 * s, 5 * s, 6 * s, **style("#7a2639", INK, 3 * s)))
    return group(*parts)


def sparkle(cx, cy, r, fill=WHITE, stroke=None, width=0):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (f"M{fmt(cx)} {fmt(cy - r)} Q{fmt(cx + k)} {fmt(cy - k)} {fmt(cx + r)} {fmt(cy)} "
         f"Q{fmt(cx + k)} {fmt(cy + k)} {fmt(cx)} {fmt(cy + r)} "
         f"Q{fmt(cx - k)} {fmt(cy + k)} {fmt(cx - r)} {fmt(cy)} "
         f"Q{fmt(cx - k)} {fmt(cy - k)} {fmt(cx)} {fmt(cy - r)} Z")
    return path(d, **style(fill, stroke, width)) if stroke else path(d, fill=fill)


def drop_path(cx, cy, r):
    """A water drop, point up, whose round part has radius r around (cx, cy)."""
    return (f"M{fmt(cx)} {fmt(cy - 2.1 * r)} C{fmt(cx + 0.5 * r)} {fmt(cy - 1.2 * r)} "
            f"{fmt(cx + r)} {fmt(cy - 0.6 * r)} {fmt(cx + r)} {fmt(cy)} "
            f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(cx - r)} {fmt(cy)} "
            f"C{fmt(cx - r)} {fmt(cy - 0.6 * r)} {fmt(cx - 0.5 * r)} {fmt(cy - 1.2 * r)} {fmt(cx)} {fmt(cy - 2.1 * r)} Z")
