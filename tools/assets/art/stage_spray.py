"""Insect spraying: six bugs on the wall, the spray bottle and its mist."""
import math

from catalogue import family, picture, variants
from figures import bug
from lettering import instruction
from scenery import tiled_wall, window, checker_floor, baseboard
from shapes import blob, highlight, sparkle
from words import N_
from svg import INK, WHITE, RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK, SKY, LIME, path, rect, style

# Body colour, pattern and pattern colour of the six wall bugs.
WALL_BUGS = ((RED, "spots", INK), (YELLOW, "stripes", INK), (PURPLE, "spots", "#ffd6ff"),
             (LIME, "heart", PINK), (ORANGE, "spots", "#7a2f00"), (SKY, "stripes", BLUE))


@picture("sc3_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 600, "#fff0b3", accent="#ffe08a", every=5))
    c.add(window(150, 260, 190, 220))
    # Shower curtain on the left edge, a laundry basket on the right floor.
    for k in range(5):
        c.add(path(f"M{-20 + k * 26} 100 Q{-8 + k * 26} 360 {-20 + k * 26} 600", **style(None, "#7fc8f8", 34)))
    c.add(rect(-20, 90, 170, 20, r=10, **style("#cfd6e6", INK, 5)))
    c.add(path("M-10 110 Q40 360 0 600 M30 110 Q80 360 40 600 M70 110 Q110 360 84 600 M110 110 Q140 360 124 600",
               **style(None, "#5aa9e6", 4)))
    c.add(checker_floor(c, 0, 600, 1024, 168, "#d8f3dc", "#b7e4c7"))
    c.add(baseboard(0, 606, 1024))
    c.add(rect(860, 560, 130, 130, r=20, **style("#ffb4a2", INK, 6)))
    for x in (880, 910, 940, 970):
        c.add(path(f"M{x} 576 V676", **style(None, "#e5989b", 5)))
    c.add(rect(850, 550, 150, 26, r=13, **style("#ff8fa3", INK, 6)))


@variants([f"sc3_insect{k}.png" for k in range(1, 7)], 96, 96)
def wall_bug(c, k):
    colour, pattern, accent = WALL_BUGS[k]
    c.add(bug(48, 55, 28, colour, pattern, accent=accent, mood="grin" if k % 2 else "happy"))


@picture("sc3_sprayBottle.png", 160, 280)
def spray_bottle(c):
    # The nozzle points left from (16, 36): the mist is placed there.
    c.add(path("M50 60 L40 100 Q36 112 48 112 H70 L66 64 Z", **style(ORANGE, INK, 5)))
    c.add(path("M34 22 H116 Q130 22 130 36 V70 H54 L30 50 Q24 44 24 36 V34 Q24 22 34 22 Z", **style(ORANGE, INK, 6)))
    c.add(rect(8, 28, 24, 16, r=5, **style("#cfd6e6", INK, 5)))
    c.add(rect(74, 66, 48, 34, r=6, **style("#cfd6e6", INK, 5)))
    c.add(path("M48 110 Q42 100 58 98 H138 Q154 100 148 110 L156 250 Q156 276 130 276 H66 Q40 276 40 250 Z",
               **style(TEAL, INK, 6)))
    c.add(highlight(62, 190, 8, 48, angle=0, opacity=0.5))
    c.add(rect(60, 150, 80, 90, r=14, **style(WHITE, INK, 4.5)))
    c.add(bug(100, 200, 18, RED, "spots", wings=False, mood="surprised"))
    c.add(path("M72 164 L128 226 M128 164 L72 226", **style(None, "#ff3b47", 7)))
    c.add(rect(40, 30, 70, 10, r=5, fill=WHITE, opacity=0.4))


@family("sc3_spray", 3, 240, 160)
def spray_cloud(c, i):
    # Mist leaves the nozzle at the right (behind the bottle) and billows out to the left;
    # each frame the puffs have moved on a little.
    for k in range(10):
        t = ((k + (i - 1) / 3) / 10)
        x = 164 - t * 140
        y = 96 - t * 16 + math.sin(k * 2.1 + i) * 12 * t
        r = 12 + t * 42
        c.add(path(blob(x, y, [r * (0.85 + 0.15 * math.sin(k + j + i)) for j in range(8)]),
                   fill="#e6fff7", opacity=0.95 - 0.25 * t, stroke="#6cc9b3", stroke_width=3.5))
    for k, (x, y) in enumerate(((40, 60), (80, 120), (30, 110), (110, 50))):
        if (k + i) % 2:
            c.add(sparkle(x, y, 9, fill=WHITE, stroke="#7fd6c2", width=2))


def spray_at_a_bug(c):
    c.add(c.drawn_inside(spray_bottle, 160, 280, 40, 64, 104))
    for k, (x, y) in enumerate(((70, 30), (80, 40), (74, 50))):
        c.add(path(f"M{x} {y} l{8 + 2 * k} {-3 + 3 * k}", **style(None, SKY, 4)))
    c.add(bug(94, 44, 15, GREEN, "spots", accent=YELLOW))


@picture("sc3_KillInsectText.png", 760, 170)
def spray_text(c):
    instruction(c, [N_("Spray the insects!")], GREEN, spray_at_a_bug)
