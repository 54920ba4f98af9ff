"""The main menu: background, logo, lights, fan and its buttons."""
import math

import icons
from buttons import pill, round_button
from catalogue import family, picture
from figures import toilet_front
from scenery import bubbles, checker_floor, glow, rays, tiled_wall, baseboard, plant
from shapes import face, highlight, sparkle
from words import N_
from svg import (INK, WHITE, RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK, SKY, TEAL, circle, ellipse, fmt,
                 group, path, rect, style, text)

BULBS_1 = (RED, YELLOW, GREEN, SKY, PINK)
BULBS_2 = (ORANGE, PURPLE, TEAL, RED)


@picture("mm_BG.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 560, "#8fdcf2", accent="#b5ecfa", every=4))
    c.add(rays(c, 532, 250, 700, WHITE, count=18, opacity=0.18))
    c.add(glow(c, 532, 250, 330, "#fff6c2", 0.85))
    c.add(rect(0, 392, 1024, 26, fill="#ffb5cf"))
    for x in range(0, 1024, 32):
        c.add(rect(x + 3, 395, 26, 20, r=5, fill=(YELLOW, "#ff8fb8", "#9be7ff", "#b9f27c")[(x // 32) % 4]))
    c.add(rect(0, 418, 1024, 142, fill="#5fc6e3"))
    c.add(tiled_wall(c, 0, 418, 1024, 142, "#5fc6e3", tile=48))
    c.add(checker_floor(c, 0, 560, 1024, 208, "#fff1c9", "#ffd98f"))
    c.add(baseboard(0, 566, 1024))
    # Bathtub full of bubbles, with a duck on the rim, on the right.
    c.add(bubbles(7, 26, (690, 410, 320, 70), 12, 30))
    c.add(path("M672 470 H1016 V560 Q1016 640 930 640 H758 Q672 640 672 560 Z", **style(WHITE, INK, 7)))
    c.add(rect(660, 456, 368, 30, r=15, **style("#f3f6ff", INK, 7)))
    c.add(highlight(708, 560, 12, 40, angle=0, opacity=0.9))
    for x in (730, 958):
        c.add(path(f"M{x - 20} 632 L{x - 26} 676 H{x + 26} L{x + 20} 632 Z", **style(YELLOW, INK, 6)))
    c.add(duck(c, 930, 436))
    c.add(bubbles(11, 8, (700, 330, 300, 90), 6, 14))
    c.add(wall_tap_and_basin(217, 490))
    # A plant on the floor at the left, a towel rail above the bathtub.
    c.add(plant(330, 640, 0.9))
    c.add(rect(700, 270, 250, 14, r=7, **style("#d9dde8", INK, 5)))
    c.add(path("M740 277 H860 V380 Q800 394 740 380 Z", **style("#ff8fb8", INK, 6)))
    c.add(path("M740 350 Q800 364 860 350", **style(None, WHITE, 6)))
    c.add(path("M870 277 H930 V350 Q900 360 870 350 Z", **style("#ffd23f", INK, 6)))


def wall_tap_and_basin(x, y):
    """The tap the menu's trickle of drops runs from, its mouth at (x, y) just below
    the more-games button (which hides the emitter itself), and a basin under it."""
    chrome = "#d9dde8"
    parts = [
        # The basin catches the drops before the floor.
        path(f"M{x - 62} {y + 30} H{x + 62} Q{x + 56} {y + 70} {x} {y + 70} Q{x - 56} {y + 70} {x - 62} {y + 30} Z",
             **style(WHITE, INK, 5)),
        rect(x - 70, y + 22, 140, 14, r=7, **style("#f3f6ff", INK, 5)),
        ellipse(x, y + 28, 24, 3.5, fill="#9fe3f7"),
        highlight(x - 36, y + 48, 5, 10, angle=0, opacity=0.9),
        # The tap: a wall plate on the left, an arm out to the right, a nozzle down.
        rect(x - 84, y - 26, 16, 30, r=6, **style(chrome, INK, 5)),
        path(f"M{x - 70} {y - 18} H{x - 6} Q{x + 10} {y - 18} {x + 10} {y - 4} V{y} H{x - 10} V{y - 2} "
             f"Q{x - 10} {y - 6} {x - 14} {y - 6} H{x - 70} Z", **style(chrome, INK, 5)),
        rect(x - 12, y - 3, 24, 7, r=3.5, **style("#b8bfd0", INK, 4)),
        rect(x - 50, y - 28, 20, 10, r=4, **style(RED, INK, 4)),
        highlight(x - 42, y - 13, 16, 2.5, angle=0, opacity=0.9),
    ]
    return group(*parts)


def duck(c, cx, cy):
    """A rubber duck, about 90 wide, sitting with its bottom at cy + 30."""
    parts = [ellipse(cx, cy + 10, 42, 24, **style(YELLOW, INK, 5)),
             circle(cx + 20, cy - 22, 22, **style(YELLOW, INK, 5)),
             path(f"M{cx + 38} {cy - 22} q16 0 18 8 q-10 6 -20 2 Z", **style(ORANGE, INK, 4)),
             circle(cx + 26, cy - 28, 4.5, fill=INK), circle(cx + 27.5, cy - 29.5, 1.5, fill=WHITE),
             path(f"M{cx - 20} {cy + 4} q18 14 36 0", **style(None, "#f2b705", 5)),
             highlight(cx + 12, cy - 34, 6, 8, opacity=0.6)]
    return group(*parts)


@picture("mm_logo.png", 600, 240)
def logo(c):
    c.add(ellipse(300, 214, 230, 18, fill=INK, opacity=0.18))
    # The toilet mascot rushes in from the left, speed lines behind it.
    for k, y in enumerate((70, 104, 138)):
        c.add(path(f"M{6 + k * 8} {y} H{44 + k * 4}", **style(None, INK, 14)))
        c.add(path(f"M{6 + k * 8} {y} H{44 + k * 4}", **style(None, WHITE, 6)))
    c.add(group(toilet_front(106, 150, 0.5, mood="grin"), transform="rotate(-8 106 100)"))
    c.add(text(318, 118, "Loo", 116, fill=SKY, outline=INK, outline_width=24,
               transform="rotate(-6 318 100)"))
    c.add(text(392, 214, "Rush!", 116, fill=ORANGE, outline=INK, outline_width=24,
               transform="rotate(-6 392 190)"))
    for x, y, r in ((210, 210, 14), (572, 100, 13), (470, 28, 10), (190, 36, 9)):
        c.add(sparkle(x, y, r, fill=YELLOW, stroke=INK, width=3))


def garland(c, colours, sag, bulb_r, offset):
    """A sagging wire with round bulbs; ends at the same height so copies join up."""
    w = c.width
    c.add(path(f"M-4 10 Q{w / 2} {10 + 2 * sag} {w + 4} 10", **style(None, INK, 4)))
    n = len(colours)
    for k, colour in enumerate(colours):
        t = (k + offset) / n
        x = t * w
        y = 10 + 4 * sag * t * (1 - t) + 6
        c.add(glow(c, x, y + bulb_r + 6, bulb_r * 2.4, colour, 0.55))
        c.add(rect(x - 6, y - 4, 12, 12, r=3, **style("#b8c0d6", INK, 3)))
        c.add(path(f"M{fmt(x)} {fmt(y + 6)} c{bulb_r} 4 {bulb_r} {bulb_r * 2.2} 0 {bulb_r * 2.6} "
                   f"c{-bulb_r} {-bulb_r * 0.4} {-bulb_r} {-bulb_r * 2.2} 0 {-bulb_r * 2.6} Z",
                   **style(colour, INK, 3.5)))
        c.add(ellipse(x - bulb_r * 0.3, y + 6 + bulb_r * 0.9, bulb_r * 0.22, bulb_r * 0.45, fill=WHITE, opacity=0.7))


@picture("mm_light1.png", 390, 90)
def light_row_top(c):
    garland(c, BULBS_1, 12, 15, 0.5)


@picture("mm_light2.png", 390, 80)
def light_row_bottom(c):
    garland(c, BULBS_2, 8, 12, 0.5)


@family("mm_fan", 4, 120, 120)
def fan(c, i):
    # Four blades, a quarter of their repeat turn per frame: a smooth endless spin.
    cx = cy = 60
    c.add(circle(cx, cy, 54, **style("#e9edf5", INK, 6)))
    for a in (45, 135, 225, 315):
        x, y = cx + 46 * math.cos(math.radians(a)), cy + 46 * math.sin(math.radians(a))
        c.add(circle(x, y, 3, fill="#9aa3b8"))
    c.add(circle(cx, cy, 40, **style("#2f4a7a", INK, 4)))
    turn = (i - 1) * 22.5
    for k in range(4):
        a = turn + k * 90
        c.add(path(f"M{cx} {cy} C{cx + 8} {cy - 18} {cx + 24} {cy - 38} {cx + 4} {cy - 37} "
                   f"C{cx - 10} {cy - 36} {cx - 8} {cy - 16} {cx} {cy} Z",
                   transform=f"rotate({fmt(a)} {cx} {cy})", **style(SKY, INK, 3.5)))
    for r in (20, 32):
        c.add(circle(cx, cy, r, **style(None, WHITE, 2, opacity=0.35)))
    c.add(circle(cx, cy, 13, **style(YELLOW, INK, 3.5)))
    c.add(face(cx, cy - 1, 0.32, "happy"))


MENU_BUTTONS = (
    ("btnPlay", 280, 120, GREEN, N_("Play"), icons.play),
    ("btnFeedBack", 240, 90, PURPLE, N_("Feedback"), icons.speech),
    ("btnMoreGames", 240, 90, ORANGE, N_("More Games"), icons.grid),
    ("btnExit", 240, 90, RED, N_("Exit"), icons.exit_door),
)


def _register_menu_buttons():
    for stem, w, h, colour, label, icon in MENU_BUTTONS:
        for state in (1, 2):
            picture(f"{stem}{state}.png", w, h)(
                lambda c, colour=colour, label=label, icon=icon, state=state:
                pill(c, colour, label, icon, pressed=state == 2))


_register_menu_buttons()


@family("btnSound", 2, 80, 80)
def sound_switch(c, i):
    # 1 shows the sound on, 2 shows it off (struck through).
    round_button(c, BLUE if i == 1 else "#8c96ad", icons.speaker, off=icons.strike if i == 2 else None)


@family("btnMusic", 2, 80, 80)
def music_switch(c, i):
    round_button(c, PINK if i == 1 else "#8c96ad", icons.note, off=icons.strike if i == 2 else None)
