"""A tiny SVG writer: a canvas, the shared palette and a few shape helpers.

Every picture of the game is drawn with these, so that outlines, colours and
lettering look the same everywhere.
"""
import itertools
from xml.sax.saxutils import escape

INK = "#3b2a4d"          # the outline colour of everything
WHITE = "#ffffff"
CREAM = "#fff8e7"
SKIN = "#ffd2a8"
SKIN_SHADE = "#f4b483"
RED = "#ff5a5f"
ORANGE = "#ff9f1c"
YELLOW = "#ffd23f"
LIME = "#9be15d"
GREEN = "#3ecf6e"
TEAL = "#2ec4b6"
SKY = "#6ccff6"
BLUE = "#3a86ff"
PURPLE = "#9b5de5"
PINK = "#ff70a6"
BROWN = "#a0643c"
GREY = "#c9d1de"
DARK_GREY = "#7d879c"

FONT = "Comfortaa"


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(v * factor) for v in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (round(v + (255 - v) * t) for v in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


def fmt(v):
    """Numbers without trailing noise, so that the SVG files stay readable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{escape(fmt(value), {chr(34): "&quot;"})}"')
    return " ".join(out)


def style(fill=None, stroke=INK, width=6, opacity=None):
    """Fill and outline as one attribute set; width 0 means no outline."""
    if width == 0 or stroke is None:
        return dict(fill=fill or "none", opacity=opacity)
    return dict(fill=fill or "none", stroke=stroke, stroke_width=width,
                stroke_linejoin="round", stroke_linecap="round", opacity=opacity)


class Canvas:
    """One picture: width x height design units, y grows downwards as in SVG."""

    def __init__(self, width, height, ids=None, defs=None):
        self.width = width
        self.height = height
        self.defs = [] if defs is None else defs
        self.items = []
        self._ids = ids or itertools.count(1)

    def new_id(self, prefix):
        return f"{prefix}{next(self._ids)}"

    def drawn_inside(self, draw, width, height, cx, cy, size):
        """What draw(canvas) draws on a width x height canvas, scaled to fit a
        size x size box centred on (cx, cy) of this one; its definitions join this canvas's."""
        inner = Canvas(width, height, self._ids, self.defs)
        draw(inner)
        s = size / max(width, height)
        return group(*inner.items, transform=f"{translate(cx - width * s / 2, cy - height * s / 2)} scale({fmt(s)})")

    def add(self, element):
        self.items.append(element)
        return element

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return "\n".join([head, defs] + self.items + ["</svg>", ""])

    # Definitions --------------------------------------------------------
    def clip(self, *shapes):
        cid = self.new_id("clip")
        self.defs.append(f'<clipPath id="{cid}">{"".join(shapes)}</clipPath>')
        return f"url(#{cid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self.new_id("grad")
        body = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                       for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" {attrs(cx=cx, cy=cy, r=r)}>'
                         f"{body}</radialGradient>")
        return f"url(#{gid})"


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1
        else:
            yield stop


# Elements (strings, so that they nest freely) ---------------------------------

def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def group(*children, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{"".join(children)}</g>'


def text(x, y, content, size, fill=WHITE, outline=INK, outline_width=None,
         anchor="middle", **kw):
    """Rounded bold lettering with a thick outline drawn behind the letters."""
    ow = size * 0.16 if outline_width is None else outline_width
    extra = dict(stroke=outline, stroke_width=ow, stroke_linejoin="round",
                 paint_order="stroke") if ow else {}
    a = attrs(x=x, y=y, font_family=FONT, font_weight=700, font_size=size,
              fill=fill, text_anchor=anchor, **extra, **kw)
    return f"<text {a}>{escape(content)}</text>"


def translate(x, y):
    return f"translate({fmt(float(x))} {fmt(float(y))})"
