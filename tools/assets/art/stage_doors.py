"""Doors: a row of toilet doors, busy ones with feet under them and a free one."""
from catalogue import picture, variants
from figures import toilet_front
from lettering import centred_lines, instruction
from scenery import tiled_wall, checker_floor, baseboard
from shapes import rounded_star, sparkle
from words import N_
from svg import (INK, WHITE, RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK, TEAL, circle, path, polygon,
                 rect, shade, style)

DOOR_BOTTOM = 350   # the gap under a door, where feet show, is below this line

# Door colour, emblem and shoe colour of the five busy doors.
BUSY_DOORS = ((BLUE, "star", RED), (PURPLE, "heart", YELLOW), (ORANGE, "moon", GREEN),
              (PINK, "flower", BLUE), (TEAL, "circle", PURPLE))


@picture("sc4_bg.png", 1024, 768)
def background(c):
    c.add(tiled_wall(c, 0, 0, 1024, 560, "#d6e4ff", accent="#c2d4ff", every=6))
    c.add(rect(0, 150, 1024, 410, fill="#b7c6ea"))
    for x in range(0, 1024, 162):
        c.add(rect(x + 70, 150, 22, 410, fill="#a3b4dd"))
    c.add(rect(-10, 140, 1044, 20, r=8, **style("#eef2fa", INK, 5)))
    c.add(checker_floor(c, 0, 560, 1024, 208, "#ffe8d6", "#ffd5b8"))
    c.add(baseboard(0, 566, 1024))


def emblem(kind, cx, cy, colour):
    light = WHITE
    if kind == "star":
        return path(rounded_star(cx, cy, 22, 10), **style(light, INK, 4))
    if kind == "heart":
        return path(f"M{cx} {cy + 16} C{cx - 30} {cy - 4} {cx - 14} {cy - 26} {cx} {cy - 10} "
                    f"C{cx + 14} {cy - 26} {cx + 30} {cy - 4} {cx} {cy + 16} Z", **style(light, INK, 4))
    if kind == "moon":
        return path(f"M{cx + 6} {cy - 20} A20 20 0 1 0 {cx + 6} {cy + 20} A15 15 0 1 1 {cx + 6} {cy - 20} Z",
                    **style(light, INK, 4))
    if kind == "flower":
        petals = "".join(circle(cx + dx, cy + dy, 9, **style(light, INK, 3.5))
                         for dx, dy in ((0, -12), (12, 0), (0, 12), (-12, 0)))
        return petals + circle(cx, cy, 8, **style(YELLOW, INK, 3.5))
    return circle(cx, cy, 18, **style(light, INK, 4))


def door_panel(c, colour, kind, sign_colour, word):
    w = c.width
    c.add(rect(10, 6, w - 20, DOOR_BOTTOM, r=18, **style(colour, INK, 7)))
    c.add(rect(34, 110, w - 68, 100, r=12, **style(shade(colour, 1.25), INK, 4)))
    c.add(rect(34, 226, w - 68, 100, r=12, **style(shade(colour, 1.25), INK, 4)))
    c.add(emblem(kind, w / 2, 160, colour))
    c.add(rect(20, 14, 16, DOOR_BOTTOM - 24, r=8, fill=WHITE, opacity=0.25))
    c.add(circle(w - 44, 226, 13, **style(YELLOW, INK, 5)))
    c.add(circle(w - 48, 222, 4, fill=WHITE, opacity=0.8))
    # The sign: red "busy" or green "free".
    c.add(rect(w / 2 - 78, 30, 156, 58, r=29, **style(sign_colour, INK, 6)))
    c.add(rect(w / 2 - 64, 38, 128, 12, r=6, fill=WHITE, opacity=0.35))
    c.add(centred_lines(w / 2, 59, [word], 116, 44, 36, fill=WHITE))


def feet(c, colour):
    for x in (96, 164):
        c.add(path(f"M{x - 22} {DOOR_BOTTOM + 40} Q{x - 24} {DOOR_BOTTOM + 12} {x} {DOOR_BOTTOM + 10} "
                   f"Q{x + 30} {DOOR_BOTTOM + 12} {x + 30} {DOOR_BOTTOM + 40} Z", **style(colour, INK, 5)))
        c.add(rect(x - 24, DOOR_BOTTOM + 34, 56, 8, r=4, **style(WHITE, INK, 4)))
        c.add(rect(x - 12, DOOR_BOTTOM - 4, 20, 16, fill="#ffd2a8", stroke=INK, stroke_width=4))


@variants([f"sc4_door{k}.png" for k in range(1, 6)], 260, 400)
def busy_door(c, k):
    colour, kind, shoes = BUSY_DOORS[k]
    feet(c, shoes)
    door_panel(c, colour, kind, RED, N_("BUSY"))


@picture("sc4_emptyDoor.png", 260, 400)
def free_door(c):
    door_panel(c, "#ffd23f", "star", GREEN, N_("FREE"))


@picture("sc4_openDoor.png", 260, 400)
def open_door(c):
    w = c.width
    c.add(rect(10, 6, w - 20, DOOR_BOTTOM + 40, r=18, **style("#5b6fa8", INK, 7)))
    c.add(tiled_wall(c, 22, 18, w - 44, DOOR_BOTTOM + 16, "#8fdcf2", tile=40))
    c.add(rect(22, 300, w - 44, DOOR_BOTTOM + 34 - 300, fill="#ffe8d6"))
    c.add(toilet_front(w / 2 + 14, DOOR_BOTTOM + 26, 0.78, mood="grin"))
    # The door itself has swung open against the left wall.
    c.add(polygon([(10, 10), (56, 40), (56, DOOR_BOTTOM - 20), (10, DOOR_BOTTOM + 4)], **style("#ffd23f", INK, 6)))
    c.add(circle(42, 200, 7, **style(YELLOW, INK, 4)))
    c.add(rect(w / 2 - 58, 30, 130, 50, r=25, **style(GREEN, INK, 6)))
    c.add(centred_lines(w / 2 + 7, 55, [N_("FREE")], 96, 40, 32, fill=WHITE))
    for x, y in ((210, 120), (90, 110), (220, 280)):
        c.add(sparkle(x, y, 12, fill=YELLOW, stroke=INK, width=2.5))


def free_door_badge(c):
    c.add(c.drawn_inside(free_door, 260, 400, 60, 60, 114))


@picture("sc4_openEmptyDoorText.png", 760, 170)
def doors_text(c):
    # The same word as the sign on the door that is free.
    instruction(c, [N_("Open the FREE door!")], GREEN, free_door_badge)
