"""Cockroach smashing: a bathroom floor seen from above, the hole, the runner and the thumb."""
import math

from catalogue import picture
from figures import cockroach
from lettering import instruction
from scenery import checker_floor
from shapes import capsule, highlight, rounded_star, star_points, smooth_closed
from words import N_
from svg import (INK, WHITE, ORANGE, YELLOW, BLUE, SKIN, SKIN_SHADE, circle, ellipse, group, path, polygon,
                 rect, style)


@picture("sc5_bg.png", 1024, 768)
def background(c):
    c.add(checker_floor(c, 0, 0, 1024, 768, "#f1fff8", "#bdeed8", tile=96))
    # A round bath mat, a pair of slippers and the floor drain.
    c.add(ellipse(190, 600, 160, 110, **style("#ffb3c7", INK, 6)))
    c.add(ellipse(190, 600, 124, 80, **style(None, WHITE, 6, opacity=0.8)))
    for x, tilt in ((860, -12), (930, 8)):
        c.add(group(path(capsule(0, -40, 0, 40, 28), **style("#7fc8f8", INK, 6)),
                    path("M-26 -14 Q0 -30 26 -14", **style(None, WHITE, 10)),
                    transform=f"translate({x} 640) rotate({tilt})"))
    c.add(circle(300, 200, 34, **style("#cfd6e6", INK, 6)))
    for dx in (-16, -5, 6, 17):
        c.add(path(f"M{300 + dx} 182 V218", **style(None, "#7d879c", 5)))


@picture("sc5_hole.png", 220, 120)
def hole(c):
    c.add(path(smooth_closed([(20, 62), (44, 26), (110, 14), (178, 24), (204, 60), (180, 98), (110, 108), (40, 98)]),
               **style("#9aa3b8", INK, 6)))
    c.add(path(smooth_closed([(40, 62), (60, 36), (110, 28), (162, 36), (184, 62), (162, 86), (110, 94), (58, 86)]),
               fill="#2b2138"))
    c.add(ellipse(110, 74, 56, 14, fill="#423357"))
    for x1, y1, x2, y2 in ((8, 40, 30, 52), (200, 90, 214, 104), (196, 30, 214, 20)):
        c.add(path(f"M{x1} {y1} L{x2} {y2}", **style(None, INK, 4)))


@picture("sc5_cockroach1.png", 110, 150)
def runner(c):
    c.add(cockroach(55, 82, 1.0))


@picture("sc5_deadCockroach.png", 110, 150)
def squashed(c):
    c.add(path(smooth_closed([(55 + 46 * math.cos(a) * (1 + 0.12 * math.sin(5 * a)),
                               88 + 52 * math.sin(a) * (1 + 0.12 * math.cos(4 * a)))
                              for a in [k * math.pi / 8 for k in range(16)]]), fill="#e9d8a6", opacity=0.7))
    c.add(cockroach(55, 82, 1.0, dead=True))
    for x, y in ((20, 30), (92, 24), (98, 120)):
        c.add(path(rounded_star(x, y, 9, 4), **style(YELLOW, INK, 2.5)))


@picture("sc5_thumb.png", 160, 160)
def thumb(c):
    # A thumbs-up on a starburst: shown for a moment at every smash.
    c.add(polygon(star_points(80, 80, 78, 54, points=12), **style(YELLOW, INK, 5)))
    c.add(circle(80, 80, 50, fill=WHITE, opacity=0.45))
    hand = group(
        path(capsule(0, -20, 0, -62, 17), **style(SKIN, INK, 5)),
        rect(-34, -28, 70, 70, r=20, **style(SKIN, INK, 5)),
        *[path(capsule(-24, y, 26, y, 10), **style(SKIN, INK, 4.5)) for y in (-14, 4, 22)],
        path("M-10 -40 Q-2 -46 8 -42", **style(None, SKIN_SHADE, 3.5)),
        rect(-40, 30, 82, 26, r=8, **style(BLUE, INK, 5)),
        highlight(-6, -52, 4, 7, angle=0, opacity=0.6),
        transform="translate(80 84) rotate(-10)")
    c.add(hand)


def cockroach_badge(c):
    c.add(c.drawn_inside(runner, 110, 150, 60, 62, 110))


@picture("sc5_smashText.png", 760, 170)
def smash_text(c):
    instruction(c, [N_("Smash the cockroach!")], ORANGE, cockroach_badge)
