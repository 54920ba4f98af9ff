"""Words on pictures: instruction banners, button labels and titles, sized
to fit with the font's own widths."""
from svg import INK, WHITE, circle, group, rect, style, text
from shapes import sparkle
from words import tr
import fontmetrics


def centred_lines(cx, cy, lines, max_width, max_height, max_size, gap=1.08, **kw):
    """Lines centred as a block on (cx, cy), all at one size that fits the box.
    Each line is drawn in the language being drawn, and a translation may break
    into more lines than the English."""
    lines = [part for line in lines for part in tr(line).split("\n")]
    size = min([max_size, max_height / (len(lines) * gap)] +
               [fontmetrics.fitting_size(l, max_width, max_size) for l in lines])
    step = size * gap
    # The visible letters sit about 0.36 em above the baseline's middle for this font.
    first = cy - step * (len(lines) - 1) / 2 + size * 0.36
    return "".join(text(cx, first + i * step, l, size, **kw) for i, l in enumerate(lines))


# The picture on an instruction card is drawn in a square of this size.
BADGE = 120


def instruction(canvas, lines, colour, badge, accent=WHITE):
    """A stage's instruction: a bright rounded card, 760 x 170, with a picture at
    the left that says the same as its big words to a child who cannot read yet.
    badge(canvas) draws that picture on a BADGE x BADGE canvas."""
    w, h = canvas.width, canvas.height
    canvas.add(rect(10, 14, w - 20, h - 20, r=44, fill=INK, opacity=0.25))
    canvas.add(rect(6, 6, w - 12, h - 22, r=42, fill=colour, stroke=INK, stroke_width=8))
    canvas.add(rect(22, 18, w - 44, 30, r=15, fill=WHITE, opacity=0.28))
    canvas.add(group(sparkle(w - 46, h - 50, 13, fill=accent), sparkle(w - 70, 34, 9, fill=accent), opacity=0.9))
    cy = (h - 16) / 2 + 2
    canvas.add(circle(94, cy, 66, **style(WHITE, INK, 6)))
    canvas.add(canvas.drawn_inside(badge, BADGE, BADGE, 94, cy, 112))
    left = 172
    canvas.add(centred_lines((left + w - 30) / 2, cy, lines, w - 30 - left - 16, h - 46, 92,
                             fill=WHITE, outline=INK))
