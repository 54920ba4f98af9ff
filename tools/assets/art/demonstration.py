"""The hand that shows each stage's gesture, and the picture cards beside the stages' words."""
import catalogue
import icons
from catalogue import picture
from shapes import capsule, highlight
from svg import INK, WHITE, CREAM, ORANGE, BLUE, SKIN, SKIN_SHADE, fmt, group, path, rect, circle, style


@picture("demo_hand.png", 150, 190)
def demo_hand(c):
    # A hand pointing up, its fingertip at (62, 8): the game puts that point where the child should touch.
    c.add(rect(36, 150, 92, 38, r=10, **style(BLUE, INK, 5)))
    c.add(rect(30, 138, 104, 22, r=9, **style(WHITE, INK, 5)))
    c.add(path(capsule(46, 126, 26, 96, 12), **style(SKIN, INK, 5)))
    c.add(path("M40 92 C40 80 50 74 62 76 L118 86 C130 90 132 104 130 116 L126 134 C122 142 112 146 100 146 "
               "L58 146 C46 146 40 138 40 126 Z", **style(SKIN, INK, 5)))
    for k, y in enumerate((96, 113, 130)):
        c.add(path(capsule(78, y, 118 - k * 3, y, 10), **style(SKIN, INK, 4.5)))
    c.add(path(capsule(62, 18, 62, 100, 14), **style(SKIN, INK, 5)))
    c.add(path("M54 22 C58 14 66 14 70 22", **style(None, SKIN_SHADE, 4)))
    c.add(highlight(56, 52, 4, 16, angle=0, opacity=0.6))
    c.add(highlight(70, 108, 10, 8, angle=20, opacity=0.4))


def _target(c, name, cx, cy, size):
    """A stage's own picture, scaled to fit a size x size box."""
    width, height, draw = catalogue.PICTURES[name]
    c.add(c.drawn_inside(draw, width, height, cx, cy, size))


def _arrow(cx, cy, s, turn):
    """The gesture's arrow, pointing right when turn is 0 (degrees, clockwise)."""
    return group(icons.arrow_right(cx, cy, s, ORANGE), transform=f"rotate({fmt(turn)} {fmt(cx)} {fmt(cy)})")


def _tap_mark(cx, cy, s):
    """Short rays round the point that is tapped."""
    rays = "".join(f"M{fmt(cx + dx * s * 0.28)} {fmt(cy + dy * s * 0.28)} L{fmt(cx + dx * s * 0.5)} "
                   f"{fmt(cy + dy * s * 0.5)} " for dx, dy in ((0, -1), (0.87, -0.5), (-0.87, -0.5), (0.87, 0.5)))
    return (path(rays, **style(None, INK, s * 0.16)) + path(rays, **style(None, ORANGE, s * 0.08)) +
            circle(cx, cy, s * 0.12, **style(ORANGE, INK, s * 0.05)))


def _card(c):
    c.add(rect(4, 4, c.width - 8, c.height - 8, r=22, **style(CREAM, INK, 5)))


def _register(name, draw):
    picture(name, 120, 120)(draw)


def _wash(c):
    _card(c)
    _target(c, "sc1_hands.png", 60, 66, 96)
    c.add(_arrow(38, 30, 30, 180))
    c.add(_arrow(82, 30, 30, 0))


def _tissue(c):
    _card(c)
    _target(c, "sc2_tissue1.png", 52, 60, 92)
    c.add(_arrow(94, 62, 44, 90))


def _spray(c):
    _card(c)
    _target(c, "sc3_insect5.png", 28, 86, 40)
    _target(c, "sc3_sprayBottle.png", 88, 62, 86)
    c.add(_arrow(46, 40, 38, 180))


def _doors(c):
    _card(c)
    _target(c, "sc4_emptyDoor.png", 60, 58, 96)
    c.add(_tap_mark(60, 92, 40))


def _cockroach(c):
    _card(c)
    _target(c, "sc5_cockroach1.png", 60, 58, 90)
    c.add(_tap_mark(60, 66, 50))


def _dry(c):
    _card(c)
    _target(c, "sc6_dryHands.png", 60, 80, 86)
    c.add(_arrow(60, 34, 40, -90))


def _sort(c):
    _card(c)
    _target(c, "sc8_femaleCharacter1.png", 32, 60, 92)
    _target(c, "sc8_maleCharacter1.png", 88, 60, 92)
    c.add(_arrow(22, 104, 28, 180))
    c.add(_arrow(98, 104, 28, 0))


for _name, _draw in (("card_wash.png", _wash), ("card_tissue.png", _tissue), ("card_spray.png", _spray),
                     ("card_doors.png", _doors), ("card_cockroach.png", _cockroach), ("card_dry.png", _dry),
                     ("card_sort.png", _sort)):
    _register(_name, _draw)
