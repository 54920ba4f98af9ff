"""Sorting: the girls' door on the left, the boys' door on the right, and the walking children."""
from catalogue import family, picture
from lettering import instruction
from scenery import tiled_wall, checker_floor, baseboard
from shapes import capsule, face, highlight
from words import N_
from svg import (INK, WHITE, RED, ORANGE, YELLOW, BLUE, PINK, PURPLE, SKIN,
                 circle, ellipse, group, path, polygon, rect, shade, style)

GIRL_COLOUR = PINK
BOY_COLOUR = BLUE


def pictogram(cx, cy, girl, s=1.0):
    """The white figure on a toilet door: a dress for girls, trousers for boys."""
    parts = [circle(cx, cy - 44 * s, 14 * s, **style(WHITE, INK, 4 * s))]
    if girl:
        parts.append(polygon([(cx - 8 * s, cy - 26 * s), (cx + 8 * s, cy - 26 * s), (cx + 26 * s, cy + 22 * s),
                              (cx - 26 * s, cy + 22 * s)], **style(WHITE, INK, 4 * s)))
    else:
        parts.append(rect(cx - 18 * s, cy - 26 * s, 36 * s, 50 * s, r=8 * s, **style(WHITE, INK, 4 * s)))
    for dx in (-9, 9):
        parts.append(path(capsule(cx + dx * s, cy + 16 * s, cx + dx * s, cy + 50 * s, 6 * s), **style(WHITE, INK, 4 * s)))
    return group(*parts)


def toilet_door(c, x, colour, girl):
    c.add(rect(x - 10, 176, 252, 420, r=16, **style("#eef2fa", INK, 6)))
    c.add(rect(x + 4, 190, 224, 406, r=12, **style(colour, INK, 6)))
    c.add(rect(x + 14, 200, 16, 380, r=8, fill=WHITE, opacity=0.3))
    c.add(circle(x + 116, 330, 62, **style(shade(colour, 1.35), INK, 5)))
    c.add(pictogram(x + 116, 336, girl, 1.2))
    c.add(circle(x + (34 if not girl else 198), 420, 12, **style(YELLOW, INK, 5)))


def floor_arrow(cx, cy, direction, colour):
    d = direction
    pts = [(cx - d * 70, cy - 18), (cx + d * 10, cy - 18), (cx + d * 10, cy - 40), (cx + d * 70, cy),
           (cx + d * 10, cy + 40), (cx + d * 10, cy + 18), (cx - d * 70, cy + 18)]
    return polygon(pts, **style(colour, INK, 6))


@picture("sc8_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 600, "#fff5d6", accent="#ffeaa8", every=5))
    c.add(checker_floor(c, 0, 600, 1024, 168, "#e3f2ff", "#cde6fb"))
    c.add(baseboard(0, 606, 1024))
    toilet_door(c, 50, GIRL_COLOUR, girl=True)
    toilet_door(c, 742, BOY_COLOUR, girl=False)
    c.add(floor_arrow(170, 680, -1, GIRL_COLOUR))
    c.add(floor_arrow(854, 680, 1, BOY_COLOUR))


def child(c, girl, frame):
    """A walking child, 240 x 440; frames 1 and 2 swap the legs and arms."""
    step = 1 if frame == 1 else -1
    bob = 0 if frame == 1 else 4
    skin, hair = SKIN, ("#c0652a" if girl else "#6b3f1f")
    cloth = GIRL_COLOUR if girl else BOY_COLOUR
    parts = []
    # Legs: one straight on the ground, the other lifted.
    for side in (-1, 1):
        lift = 16 if side == step else 0
        x = 120 + side * 22
        parts.append(path(capsule(x, 318 + bob, x + side * 2, 398 - lift, 14), **style(skin, INK, 5)))
        parts.append(ellipse(x + side * 6, 410 - lift, 26, 15, **style(RED if girl else ORANGE, INK, 5)))
        parts.append(rect(x + side * 6 - 20, 412 - lift, 40, 6, r=3, fill=WHITE))
    # Arms swing the other way from the legs.
    for side in (-1, 1):
        forward = 1 if side != step else -1
        sx, sy = 120 + side * 52, 206 + bob
        hx, hy = sx + side * 26 + forward * 10, sy + 92 - abs(forward) * 4
        parts.append(path(capsule(sx, sy, hx, hy, 14), **style(skin, INK, 5)))
        parts.append(circle(hx, hy + 6, 16, **style(skin, INK, 5)))
    if girl:
        parts.append(path(f"M88 {186 + bob} H152 L{200} {346 + bob} Q120 {364 + bob} {40} {346 + bob} Z",
                          **style(cloth, INK, 6)))
        parts.append(path(f"M62 {324 + bob} Q120 {342 + bob} 178 {324 + bob}", **style(None, WHITE, 6, opacity=0.8)))
        for x in (96, 120, 144):
            parts.append(circle(x, 260 + bob, 6, fill=WHITE, opacity=0.85))
    else:
        parts.append(rect(62, 186 + bob, 116, 112, r=30, **style(cloth, INK, 6)))
        parts.append(rect(70, 286 + bob, 100, 48, r=14, **style("#2d4f9e", INK, 6)))
        parts.append(path(f"M120 {300 + bob} V334", **style(None, INK, 4)))
        parts.append(path(f"M104 {230 + bob} l16 -14 l16 14 l-16 30 Z", **style(YELLOW, INK, 4)))
    parts.append(highlight(82, 236 + bob, 8, 26, angle=0, opacity=0.35))
    # Head and hair.
    if girl:
        for side in (-1, 1):
            parts.append(ellipse(120 + side * 78, 130 + bob, 24, 40, transform=f"rotate({side * -15} {120 + side * 78} {130 + bob})",
                                 **style(hair, INK, 5)))
            parts.append(circle(120 + side * 66, 92 + bob, 14, **style(PURPLE, INK, 4.5)))
    parts.append(circle(120, 112 + bob, 70, **style(skin, INK, 6)))
    if girl:
        parts.append(path(f"M52 {112 + bob} C52 {40 + bob} 188 {40 + bob} 188 {112 + bob} "
                          f"C170 {80 + bob} 140 {70 + bob} 120 {86 + bob} C100 {70 + bob} 70 {80 + bob} 52 {112 + bob} Z",
                          **style(hair, INK, 5)))
    else:
        parts.append(path(f"M50 {108 + bob} C46 {40 + bob} 194 {40 + bob} 190 {108 + bob} "
                          f"C178 {84 + bob} 150 {78 + bob} 138 {72 + bob} C120 {86 + bob} 80 {84 + bob} 50 {108 + bob} Z",
                          **style(hair, INK, 5)))
        parts.append(path(f"M112 {46 + bob} q10 -22 24 -14", **style(None, INK, 12)))
        parts.append(path(f"M112 {46 + bob} q10 -22 24 -14", **style(None, hair, 6)))
    parts.append(face(120, 124 + bob, 1.45, "happy"))
    c.add(group(*parts))


@family("sc8_maleCharacter", 2, 240, 440)
def boy(c, i):
    child(c, girl=False, frame=i)


@family("sc8_femaleCharacter", 2, 240, 440)
def girl(c, i):
    child(c, girl=True, frame=i)


def two_doors(c):
    toilet_door(c, 20, GIRL_COLOUR, girl=True)
    toilet_door(c, 278, BOY_COLOUR, girl=False)


def two_doors_badge(c):
    # The doors stand from 176 to 596 of their 600-high canvas: moved up to sit in the middle.
    size = 114
    c.add(c.drawn_inside(two_doors, 540, 600, 60, 60 - 86 * size / 600, size))


@picture("sc8_sortText.png", 760, 170)
def sort_text(c):
    instruction(c, [N_("Boys right, girls left!")], PURPLE, two_doors_badge)
