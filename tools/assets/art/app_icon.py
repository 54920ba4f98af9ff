"""The game's icon for menus and the window: the smiling toilet of the main
menu on a sunny tile, drawn at 512 x 512 and scaled by rsvg-convert.

usage: app_icon.py OUT.svg
"""
import sys

from figures import toilet_front
from scenery import glow, rays
from shapes import sparkle
from svg import INK, Canvas, rect

SIZE = 512


def draw():
    c = Canvas(SIZE, SIZE)
    tile = c.clip(rect(8, 8, SIZE - 16, SIZE - 16, r=104))
    inside = [
        rect(0, 0, SIZE, SIZE, fill="#8fdcf2"),
        rays(c, 256, 230, 420, "#ffffff", count=14, opacity=0.3),
        glow(c, 256, 230, 240, "#fff6c2", 0.9),
        rect(0, 420, SIZE, 92, fill="#ffd98f"),
        toilet_front(256, 470, 1.45, mood="grin"),
        sparkle(96, 110, 34),
        sparkle(420, 150, 24),
    ]
    c.add(f'<g clip-path="{tile}">{"".join(inside)}</g>')
    c.add(rect(8, 8, SIZE - 16, SIZE - 16, r=104, fill="none", stroke=INK, stroke_width=12))
    return c.svg()


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: app_icon.py OUT.svg")
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write(draw())


if __name__ == "__main__":
    main(sys.argv)
