"""The grown-ups' corner: the gear that leads to it, its board and its blank buttons.

The buttons carry no words: the game writes them, fitted to each button, so
that every language reads on the same pictures."""
import math

from buttons import pill, round_button
from catalogue import picture
from svg import INK, WHITE, CREAM, BLUE, GREEN, ORANGE, RED, SKY, fmt, circle, path, rect, style


def gear(cx, cy, s):
    """A cog of eight teeth with a hole in its middle."""
    outer, inner, hole = s * 0.5, s * 0.36, s * 0.15
    points = []
    teeth = 8
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = outer if k % 4 in (1, 2) else inner
        points.append(f"{fmt(cx + r * math.cos(a))} {fmt(cy + r * math.sin(a))}")
    d = "M" + " L".join(points) + " Z"
    return path(d, **style(WHITE, INK, s * 0.07)) + circle(cx, cy, hole, **style(SKY, INK, s * 0.06))


for _state in (1, 2):
    picture(f"corner_gear-{_state}.png", 64, 64)(
        lambda c, state=_state: round_button(c, "#8c96ad", gear) if state == 1
        else round_button(c, "#8c96ad", gear, pressed=True))


@picture("corner_panel.png", 1000, 740)
def corner_panel(c):
    """The board: a blue frame round a cream field, a band for the title on top."""
    w, h = c.width, c.height
    c.add(rect(14, 22, w - 24, h - 28, r=46, fill=INK, opacity=0.28))
    c.add(rect(6, 6, w - 20, h - 22, r=46, **style(BLUE, INK, 8)))
    c.add(rect(26, 82, w - 60, h - 120, r=32, **style(CREAM, INK, 6)))
    c.add(rect(34, 18, w - 76, 20, r=10, fill=WHITE, opacity=0.3))
    # The record's field on the right.
    c.add(rect(630, 104, 326, 440, r=22, **style(WHITE, INK, 4)))


# Blank buttons: a choice, the same choice while it is the one made, and the big ones below.
_BLANKS = (
    ("corner_choice", 190, 70, SKY),
    ("corner_chosen", 190, 70, GREEN),
    ("corner_step", 76, 70, SKY),
    ("corner_step_chosen", 76, 70, GREEN),
    ("corner_back", 230, 84, GREEN),
    ("corner_quit", 230, 84, RED),
    ("corner_again", 230, 84, ORANGE),
)

for _name, _w, _h, _colour in _BLANKS:
    for _state in (1, 2):
        picture(f"{_name}-{_state}.png", _w, _h)(
            lambda c, colour=_colour, state=_state: pill(c, colour, pressed=state == 2, radius=20))
