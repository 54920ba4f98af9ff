"""Tissue unrolling: the roll on its holder and the sheets that the child pulls."""
from catalogue import picture, variants
from figures import tissue_roll, toilet_front
from lettering import instruction
from scenery import tiled_wall, plant
from shapes import face, highlight
from words import N_
from svg import INK, WHITE, PINK, SKY, YELLOW, ORANGE, circle, ellipse, group, path, rect, style, translate


@picture("sc2_bg.png", 1024, 768)
def background(c):
    c.add(rect(0, 0, 1024, 500, fill="#ffe1ec"))
    for x in range(0, 1024, 64):
        c.add(rect(x, 0, 32, 500, fill="#ffd0e1"))
    for x in range(32, 1024, 128):
        for y in range(60, 480, 120):
            c.add(circle(x, y, 7, fill=WHITE, opacity=0.7))
    c.add(tiled_wall(c, 0, 500, 1024, 268, "#b8a4f5", accent="#d3c6ff", every=4))
    c.add(rect(-10, 488, 1044, 24, r=10, **style("#fff3d6", INK, 5)))
    # A framed duck picture and a plant keep the wall friendly; a toilet waits at the side.
    c.add(rect(760, 200, 170, 150, r=16, **style("#ffcf8a", INK, 6)))
    c.add(rect(778, 218, 134, 114, r=8, **style("#a8e6ff", INK, 4)))
    c.add(ellipse(845, 300, 40, 20, fill="#5fc6e3"))
    c.add(ellipse(842, 290, 26, 15, **style(YELLOW, INK, 4)))
    c.add(circle(858, 268, 14, **style(YELLOW, INK, 4)))
    c.add(path("M870 268 l12 3 l-12 4 Z", **style(ORANGE, INK, 3)))
    c.add(circle(862, 264, 2.5, fill=INK))
    c.add(plant(880, 720, 1.0))
    c.add(toilet_front(150, 760, 0.95, mood="happy"))


@picture("sc2_tissueStand.png", 360, 260)
def tissue_stand(c):
    # The roll's lower edge is at the picture's bottom, where the hanging sheets start.
    for x in (26, 334):
        c.add(rect(x - 10, 16, 20, 170, r=10, **style("#cfd6e6", INK, 5)))
    c.add(rect(12, 6, 336, 56, r=22, **style("#f4f7ff", INK, 6)))
    c.add(rect(30, 16, 300, 12, r=6, fill=WHITE))
    c.add(rect(44, 110, 272, 146, r=46, **style(WHITE, INK, 6)))
    for y in (150, 190, 226):
        c.add(path(f"M56 {y} Q180 {y + 10} 304 {y}", **style(None, "#dfe5f2", 3)))
    c.add(ellipse(48, 183, 24, 72, **style("#eef2fa", INK, 5)))
    c.add(ellipse(48, 183, 9, 24, **style("#c98b55", INK, 4)))
    c.add(ellipse(312, 183, 8, 70, fill="#e6ebf5"))
    c.add(highlight(140, 140, 60, 10, angle=0, opacity=0.9))
    c.add(face(200, 176, 0.9, "happy"))


# The sheet as seen, and its picture's width with clear margins either side.
# The pull area is the picture's box, and the last sheet's scroll starts 40
# units left of the area's left edge, used as a height: at 510 wide that is
# 220, the height the sheet stands at when its scroll begins.
SHEET_WIDTH = 280
SHEET_PICTURE_WIDTH = 510


def sheet(h, pattern):
    w = SHEET_WIDTH
    parts = [
        rect(8, -20, w - 16, h + 12, r=10, **style(WHITE, INK, 5)),
        rect(8, -20, 26, h + 12, fill="#eef2fa"),
        path(f"M12 {h - 22} H{w - 12}", **style(None, "#c9d1de", 4)),
        path(f"M12 {h - 22} H{w - 12}", stroke=WHITE, stroke_width=4, stroke_dasharray="6 10", fill="none"),
        path(f"M12 {h / 2 - 10} H{w - 12}", stroke="#c9d1de", stroke_width=3, stroke_dasharray="8 10", fill="none"),
    ]
    for row in range(4):
        for col in range(3):
            x = 62 + col * 78 + (row % 2) * 39
            y = 40 + row * 70
            if x > w - 30:
                continue
            parts.append(pattern(x, y))
    parts.append(rect(8, -20, w - 16, h + 12, r=10, **style(None, INK, 5)))
    return group(*parts, transform=translate((SHEET_PICTURE_WIDTH - w) / 2, 0))


def flower(x, y):
    petals = "".join(circle(x + dx, y + dy, 7, fill=SKY) for dx, dy in ((0, -8), (8, 0), (0, 8), (-8, 0)))
    return petals + circle(x, y, 5, fill=YELLOW)


def heart(x, y):
    return path(f"M{x} {y + 9} C{x - 16} {y - 2} {x - 9} {y - 14} {x} {y - 6} "
                f"C{x + 9} {y - 14} {x + 16} {y - 2} {x} {y + 9} Z", fill=PINK)


@variants(["sc2_tissue1.png", "sc2_tissue2.png"], SHEET_PICTURE_WIDTH, 320)
def tissue_sheet(c, k):
    # Two patterns, so that every sheet that goes uncovers one that looks different.
    c.add(sheet(c.height, (flower, heart)[k]))


def tissue_roll_badge(c):
    c.add(tissue_roll(60, 62, 0.95))


@picture("sc2_unrollText.png", 760, 170)
def unroll_text(c):
    instruction(c, [N_("Unroll the tissue!")], PINK, tissue_roll_badge)
