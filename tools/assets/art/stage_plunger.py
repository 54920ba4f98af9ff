"""Toilet plunger: a blocked toilet seen from the side, the plunger and what comes up."""
import math

from catalogue import family, picture, variants
from figures import bug, tissue_roll
from scenery import tiled_wall, checker_floor, baseboard
from shapes import face, highlight, sparkle
from svg import (INK, WHITE, RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK, SKY, LIME, circle,
                 ellipse, fmt, group, path, rect, style)

# The toilet picture stands with its top left at design point (174, 455); the opening of
# its bowl is the ellipse below, where the plunger (centred at x 285) goes in.
BOWL = (111, 155, 96, 24)

# Colour, pattern and pattern colour of the five bugs that can come up.
TOILET_BUGS = ((GREEN, "spots", YELLOW), (PINK, "heart", RED), (YELLOW, "stripes", INK),
               (SKY, "spots", BLUE), (ORANGE, "stripes", "#a64b00"))


@picture("sc7_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 590, "#c8f0c4", accent="#b0e6aa", every=5))
    c.add(checker_floor(c, 0, 590, 1024, 178, "#fff3d6", "#ffe3a8"))
    c.add(baseboard(0, 596, 1024))
    c.add(rect(700, 430, 260, 18, r=9, **style("#ffcf8a", INK, 5)))
    for x in (750, 830, 910):
        c.add(tissue_roll(x, 385, 0.5))
    c.add(rect(720, 170, 200, 150, r=18, **style("#fff3d6", INK, 6)))
    c.add(rect(736, 186, 168, 118, r=10, **style("#a8e6ff", INK, 4)))
    c.add(circle(860, 220, 18, fill="#ffe066"))
    c.add(ellipse(790, 260, 40, 16, fill=WHITE))


@picture("sc7_innerToilet.png", 440, 400)
def inner_toilet(c):
    # Seen through the toilet's opening: the dark bowl and its murky water.
    cx, cy, rx, ry = BOWL
    c.add(ellipse(cx, cy, rx - 2, ry - 2, fill="#3c4a6b"))
    c.add(ellipse(cx, cy + 6, rx - 18, ry - 10, fill="#7bbfae"))
    for k in range(3):
        c.add(circle(cx - 40 + k * 36, cy + 6, 4, fill=WHITE, opacity=0.6))


@picture("sc7_toilet1.png", 440, 400)
def toilet_side(c):
    cx, cy, rx, ry = BOWL
    # Tank and lid at the back (right), bowl and foot at the front (left).
    c.add(rect(300, 18, 124, 214, r=24, **style(WHITE, INK, 7)))
    c.add(rect(290, 8, 144, 30, r=14, **style("#eef3fb", INK, 7)))
    c.add(rect(400, 60, 30, 16, r=6, **style("#cfd6e6", INK, 5)))
    c.add(highlight(318, 120, 9, 60, angle=0, opacity=0.9))
    c.add(face(362, 120, 1.2, "worried"))
    c.add(path(f"M{cx - rx} {cy} C{cx - rx} {cy + 110} {cx - 30} {cy + 140} {cx + 10} {cy + 150} "
               f"L{cx - 10} 392 H{cx + 130} L{cx + 120} {cy + 140} C{cx + 170} {cy + 120} {cx + rx + 90} {cy + 80} "
               f"300 {cy + 60} L300 {cy} Z", **style(WHITE, INK, 7)))
    c.add(highlight(cx - 50, cy + 70, 10, 40, angle=-20, opacity=0.9))
    c.add(rect(cx + rx - 16, cy - 12, 300 - cx - rx + 20, 24, r=12, **style("#eef3fb", INK, 6)))
    # The rim round the opening; the opening itself is left clear for the inner toilet.
    hole = c.clip(path(f"M-10 -10 H450 V410 H-10 Z M{cx - rx + 14} {cy} a{rx - 14} {ry - 8} 0 1 0 {2 * (rx - 14)} 0 "
                       f"a{rx - 14} {ry - 8} 0 1 0 {-2 * (rx - 14)} 0 Z", clip_rule="evenodd"))
    c.add(group(ellipse(cx, cy, rx, ry, **style("#eef3fb", INK, 7)), clip_path=hole))
    c.add(ellipse(cx, cy, rx - 14, ry - 8, **style(None, INK, 4)))


@picture("sc7_water.png", 300, 80)
def puddle(c):
    c.add(path("M20 44 C20 14 110 10 150 16 C200 8 282 18 282 42 C284 66 210 72 150 68 C90 74 18 70 20 44 Z",
               **style("#8fd3ff", INK, 5)))
    c.add(path("M60 34 C90 24 120 24 140 28", **style(None, WHITE, 6, opacity=0.8)))
    c.add(ellipse(230, 36, 18, 6, fill=WHITE, opacity=0.6))


def plunger(c, squash):
    """The plunger; squash 0 stands tall, 1 is pushed down with the cup spread."""
    top = 8 + 26 * squash
    c.add(path(f"M70 {top + 20} V{262 - 6 * squash}", **style(None, INK, 24)))
    c.add(path(f"M70 {top + 20} V{262 - 6 * squash}", **style(None, "#d08c4a", 14)))
    c.add(path(f"M66 {top + 30} V{240}", **style(None, "#f0b877", 4)))
    c.add(ellipse(70, top + 14, 20, 14, **style(RED, INK, 6)))
    c.add(ellipse(64, top + 10, 6, 4, fill=WHITE, opacity=0.6))
    w = 52 + 16 * squash
    h = 48 - 14 * squash
    c.add(path(f"M{70 - w * 0.45} {298 - h} C{70 - w * 0.55} {298 - h * 0.6} {70 - w} {296 - h * 0.2} {70 - w} 294 "
               f"H{70 + w} C{70 + w} {296 - h * 0.2} {70 + w * 0.55} {298 - h * 0.6} {70 + w * 0.45} {298 - h} Z",
               **style(RED, INK, 6)))
    c.add(path(f"M{70 - w * 0.62} {294 - h * 0.35} Q{70 - w * 0.3} {294 - h * 0.75} {70 - w * 0.1} {296 - h}",
               **style(None, WHITE, 5, opacity=0.55)))


@family("sc7_sucker", 2, 140, 300)
def plunger_frame(c, i):
    plunger(c, 0 if i == 1 else 1)


# The wheel and the bug hang at design point (350, 610), just below the timer
# bar's frame (its lower edge at 628): everything the wheel shows, turning,
# stays within WHEEL_RADIUS of its centre, and the bug keeps to the lower part
# of its picture, BUG_TOP_CLEAR rows from the top left empty.
WHEEL_RADIUS = 15
BUG_TOP_CLEAR = 60


@picture("sc7_wheel.png", 220, 220)
def wheel(c):
    # A little spinning rainbow pinwheel peeping out above the bug's head.
    colours = (RED, ORANGE, YELLOW, LIME, TEAL, SKY, PURPLE, PINK)
    cx = cy = 110
    r = WHEEL_RADIUS - 1.5  # the outline's outer half stays inside the radius
    for k, colour in enumerate(colours):
        a0 = math.radians(k * 45)
        a1 = math.radians(k * 45 + 45)
        q = 0.7 * r
        c.add(path(f"M{cx} {cy} Q{fmt(cx + q * math.cos(a0 + 0.6))} {fmt(cy + q * math.sin(a0 + 0.6))} "
                   f"{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
                   f"A{fmt(r)} {fmt(r)} 0 0 1 {fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} "
                   f"Q{fmt(cx + q * math.cos(a1 + 0.6))} {fmt(cy + q * math.sin(a1 + 0.6))} {cx} {cy} Z",
                   **style(colour, INK, 1.5)))
    c.add(circle(cx, cy, r, **style(None, INK, 3)))
    c.add(circle(cx, cy, 4, **style(WHITE, INK, 1.5)))


@variants([f"sc7_insect{k}.png" for k in range(1, 6)], 150, 150)
def toilet_bug(c, k):
    colour, pattern, accent = TOILET_BUGS[k]
    # Radius 32: antenna tips 51 above the centre, legs 34 below it.
    c.add(bug(75, BUG_TOP_CLEAR + 53, 32, colour, pattern, accent=accent, mood="grin"))
    c.add(sparkle(20, BUG_TOP_CLEAR + 22, 10, fill=YELLOW, stroke=INK, width=2.5))
    c.add(sparkle(132, 134, 9, fill=YELLOW, stroke=INK, width=2.5))
