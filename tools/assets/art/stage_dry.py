"""Hand drying: the dryer on the wall, its hot air and the wet hands."""
import random

from catalogue import family, picture
from figures import clipped_to_hands, hands
from lettering import instruction
from scenery import tiled_wall, checker_floor, baseboard
from shapes import drop_path, highlight, face
from words import N_
from svg import INK, WHITE, RED, ORANGE, YELLOW, PINK, PURPLE, circle, ellipse, group, path, rect, style


@picture("sc6_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 620, "#ffd9c2", accent="#ffc4a3", every=4))
    c.add(checker_floor(c, 0, 620, 1024, 148, "#e9e4ff", "#d5cdfc"))
    c.add(baseboard(0, 626, 1024))
    # The hand dryer: its nozzle ends at y 386, right above the hot air.
    c.add(rect(355, 214, 280, 150, r=40, **style(WHITE, INK, 7)))
    c.add(rect(375, 226, 240, 18, r=9, fill="#eef2fa"))
    c.add(path("M455 360 H535 L527 388 H463 Z", **style("#cfd6e6", INK, 6)))
    c.add(face(495, 292, 1.4, "happy"))
    c.add(circle(598, 330, 12, **style(RED, INK, 4)))
    c.add(highlight(388, 300, 10, 34, angle=0, opacity=0.9))
    # Paper towels would be cheating: a sign with a hand and wavy lines instead.
    c.add(rect(96, 226, 150, 120, r=18, **style("#7fc8f8", INK, 6)))
    c.add(path("M130 320 V270 q0 -10 10 -10 q10 0 10 10 V300 M150 280 V256 q0 -10 10 -10 q10 0 10 10 V300 "
               "M170 282 V262 q0 -10 10 -10 q10 0 10 10 V306 q0 26 -30 26 q-34 0 -40 -30 l-6 -18",
               **style(WHITE, INK, 5)))
    for x in (206, 222):
        c.add(path(f"M{x} 250 q8 10 0 20 q-8 10 0 20", **style(None, WHITE, 5)))
    c.add(rect(800, 250, 120, 100, r=14, **style("#c7ecff", INK, 6)))
    c.add(path("M820 330 L870 270 M850 336 L900 276", **style(None, WHITE, 10, opacity=0.8)))


@family("sc6_hotAir", 2, 300, 280)
def hot_air(c, i):
    # Frame 2 is also the still picture, drawn above the flickering stream all
    # the time: it is the faint warm glow of the dryer at rest, and the bright
    # ripples of frame 1, between its own, come and go, so the stream is seen to move.
    rnd = random.Random(40 + i)
    shift, strength = (0, 1.0) if i == 1 else (22, 0.4)
    for k in range(5):
        x = 70 + k * 40 + shift
        amp = 10 + rnd.random() * 6
        d = f"M{x} 10"
        for j in range(6):
            d += f" q{amp * (1 if j % 2 else -1)} 22 0 44"
        colour = (ORANGE, PINK, YELLOW, RED, ORANGE)[k]
        c.add(path(d, **style(None, colour, 9, opacity=0.55 * strength)))
        c.add(path(d, **style(None, WHITE, 3, opacity=0.5 * strength)))
    for k in range(4):
        c.add(circle(60 + rnd.random() * 180, 40 + rnd.random() * 200, 5 + rnd.random() * 5,
                     fill="#fff2b3", opacity=0.6 * strength))


# The hands start centred on the bottom edge of the screen, so they are drawn
# at half size in the picture's upper half and are seen whole from the start.
HANDS_IN_UPPER_HALF = "translate(90 -4) scale(0.5)"


@picture("sc6_dryHands.png", 360, 240)
def dry_hands(c):
    c.add(group(hands(sleeve=PURPLE), transform=HANDS_IN_UPPER_HALF))


@picture("sc6_wetHands.png", 360, 240)
def wet_hands(c):
    rnd = random.Random(9)
    # A cool sheen, glossy streaks and drops; the game fades it out as the hands dry.
    film = rect(0, 0, 360, 240, fill="#b8ecff", opacity=0.3)
    drops = [path(f"M{x} {y} q10 -30 6 -60", **style(None, WHITE, 7, opacity=0.6))
             for x, y in ((70, 170), (96, 150), (262, 176), (290, 150))]
    for _ in range(22):
        x, y, r = 30 + rnd.random() * 300, 20 + rnd.random() * 190, 5 + rnd.random() * 6
        drops.append(path(drop_path(x, y, r), **style("#bfe9ff", "#2c7fc0", 2.5)))
        drops.append(ellipse(x - r * 0.35, y - r * 0.2, r * 0.25, r * 0.4, fill=WHITE))
    c.add(group(clipped_to_hands(c, film + "".join(drops)), transform=HANDS_IN_UPPER_HALF))


def dryer_badge(c):
    c.add(c.drawn_inside(lambda k: hot_air(k, 1), 300, 280, 60, 74, 70))
    c.add(rect(22, 10, 76, 40, r=14, **style(WHITE, INK, 4)))
    c.add(path("M50 48 H70 L67 58 H53 Z", **style("#cfd6e6", INK, 3)))
    c.add(face(60, 30, 0.55, "happy"))
    c.add(c.drawn_inside(lambda k: k.add(hands(sleeve=PURPLE)), 360, 240, 60, 100, 62))


@picture("sc6_dryText.png", 760, 170)
def dry_text(c):
    instruction(c, [N_("Dry your hands!")], ORANGE, dryer_badge)
