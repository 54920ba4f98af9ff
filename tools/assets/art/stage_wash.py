"""Hand washing: the basin, the tap, the dirty hands."""
from catalogue import picture
from figures import clipped_to_hands, hands, mud_spots
from lettering import instruction
from scenery import bubbles, tiled_wall
from shapes import capsule, drop_path, highlight
from words import N_
from svg import (INK, WHITE, BLUE, PINK, YELLOW, GREEN, SKY, GREY,
                 circle, ellipse, group, path, rect, style)

SINK_TOP = 420   # the counter's edge, in picture pixels from the top


def basin(c):
    """The counter, the cabinet under it and a deep white basin for the hands."""
    c.add(rect(0, SINK_TOP + 20, 1024, 348, fill="#ffcf8a"))
    for x in (40, 532):
        c.add(rect(x, SINK_TOP + 70, 452, 268, r=18, **style("#ffb961", INK, 6)))
        c.add(rect(x + 206, SINK_TOP + 110, 40, 14, r=7, **style(YELLOW, INK, 4)))
    c.add(rect(-10, SINK_TOP - 16, 1044, 40, r=12, **style("#f4f7ff", INK, 6)))
    c.add(path(f"M170 {SINK_TOP + 4} H854 C850 {SINK_TOP + 260} 760 {SINK_TOP + 300} 512 {SINK_TOP + 300} "
               f"C264 {SINK_TOP + 300} 174 {SINK_TOP + 260} 170 {SINK_TOP + 4} Z", **style(WHITE, INK, 7)))
    c.add(path(f"M206 {SINK_TOP + 16} H818 C810 {SINK_TOP + 220} 740 {SINK_TOP + 262} 512 {SINK_TOP + 262} "
               f"C284 {SINK_TOP + 262} 214 {SINK_TOP + 220} 206 {SINK_TOP + 16} Z", fill="#d7f1ff"))
    c.add(ellipse(512, SINK_TOP + 236, 120, 16, fill="#b5e2fa"))
    c.add(ellipse(512, SINK_TOP + 240, 20, 7, **style(GREY, INK, 4)))
    c.add(highlight(240, SINK_TOP + 110, 14, 60, angle=-14, opacity=0.9))


@picture("sc1_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, SINK_TOP, "#a0e7d9", accent="#c9f4ea", every=3))
    # Mirror with a shine, and a shelf with a cup of toothbrushes and soap.
    c.add(rect(640, 150, 270, 210, r=30, **style("#fff3d6", INK, 7)))
    c.add(rect(658, 168, 234, 174, r=20, **style("#c7ecff", INK, 4)))
    c.add(path("M700 320 L790 190 M740 330 L830 200", **style(None, WHITE, 12, opacity=0.8)))
    c.add(rect(60, 300, 200, 16, r=8, **style("#f4f7ff", INK, 5)))
    c.add(path("M96 300 L102 236 H142 L148 300 Z", **style(SKY, INK, 5)))
    for x, col, tilt in ((110, PINK, -12), (132, GREEN, 10)):
        c.add(group(path(capsule(0, 0, 0, -84, 5), **style(WHITE, INK, 4)),
                    rect(-8, -96, 16, 26, r=6, **style(col, INK, 4)),
                    transform=f"translate({x} 282) rotate({tilt})"))
    c.add(path("M190 300 V262 Q190 250 202 250 H230 Q242 250 242 262 V300 Z", **style(PINK, INK, 5)))
    c.add(rect(208, 226, 16, 26, r=4, **style(WHITE, INK, 4)))
    c.add(path("M216 226 V214 H240", **style(None, INK, 8)))
    c.add(path("M216 226 V214 H240", **style(None, WHITE, 3)))
    c.add(bubbles(3, 6, (240, 190, 60, 50), 5, 11))
    basin(c)


@picture("sc1_waterTap.png", 280, 140)
def water_tap(c):
    # A wall tap whose spout ends at (245, 95): the water comes out just below it.
    # The timer bar covers the top 45 pixels, so the tap keeps below them.
    c.add(rect(8, 50, 44, 80, r=16, **style("#e3e8f4", INK, 6)))
    c.add(path("M48 66 H200 C236 66 252 78 252 104 V112 H232 V104 C232 94 222 90 200 90 H48 Z",
               **style("#cfd6e6", INK, 6)))
    c.add(rect(226, 106, 32, 16, r=6, **style("#b6bfd4", INK, 5)))
    c.add(path("M60 72 H196", **style(None, WHITE, 5, opacity=0.8)))
    c.add(rect(106, 54, 18, 16, r=5, **style("#cfd6e6", INK, 5)))
    c.add(path("M84 52 H146", **style(None, INK, 22)))
    c.add(path("M84 52 H146", **style(None, "#ff6b6b", 11)))
    c.add(circle(115, 52, 11, **style(WHITE, INK, 5)))
    c.add(circle(28, 90, 6, fill="#9aa3b8"))


def hands_under_the_tap(c):
    c.add(c.drawn_inside(water_tap, 280, 140, 52, 34, 96))
    for y in (50, 62):
        c.add(path(drop_path(88, y, 3.5), **style(SKY, INK, 2)))
    c.add(c.drawn_inside(lambda k: k.add(hands(sleeve=BLUE)), 360, 240, 76, 92, 80))


@picture("sc1_washText.png", 760, 170)
def wash_text(c):
    instruction(c, [N_("Wash your hands!")], BLUE, hands_under_the_tap)


@picture("sc1_hands.png", 360, 240)
def dirty_hands(c):
    c.add(hands(sleeve="#ff9f1c"))


@picture("sc1_handDust.png", 360, 240)
def hand_dust(c):
    mud = mud_spots(21, 46, (20, 10, 320, 210), ["#8a5a2b", "#6d4520", "#9c6b3c", "#7a5a2a"])
    c.add(group(clipped_to_hands(c, mud), opacity=0.92))
