"""Chunky candy buttons: the normal look and the pressed look ("2" pictures)."""
from lettering import centred_lines
from svg import INK, WHITE, rect, circle, group, shade, style

LIP = 9   # height of the darker edge under a button that is not pressed


def pill(c, colour, label=None, icon=None, pressed=False, radius=None):
    """A rounded button filling the canvas; icon(cx, cy, size) is drawn left of the label."""
    w, h = c.width, c.height
    r = radius if radius is not None else (h - LIP - 8) / 2
    face = shade(colour, 0.82) if pressed else colour
    drop = 2 if pressed else LIP
    top = 4 + (LIP - drop)
    c.add(rect(4, top + drop, w - 8, h - 8 - LIP, r=r, **style(shade(colour, 0.6), INK, 5)))
    c.add(rect(4, top, w - 8, h - 8 - LIP, r=r, **style(face, INK, 5)))
    c.add(rect(4 + r * 0.6, top + 7, w - 8 - r * 1.2, (h - LIP) * 0.18, r=(h - LIP) * 0.09,
               fill=WHITE, opacity=0.35 if not pressed else 0.18))
    cy = top + (h - 8 - LIP) / 2
    face_h = h - 8 - LIP
    if label and icon:
        isz = face_h * 0.62
        c.add(icon(4 + face_h * 0.55 + 4, cy, isz))
        left = 4 + face_h * 0.95
        c.add(centred_lines((left + w - 14) / 2, cy, [label], w - 14 - left - 6, face_h * 0.7, face_h * 0.56))
    elif label:
        c.add(centred_lines(w / 2, cy, [label], w - 8 - r * 1.2, face_h * 0.7, face_h * 0.6))
    elif icon:
        c.add(icon(w / 2, cy, face_h * 0.66))


def round_button(c, colour, icon, pressed=False, off=None):
    """A round icon button; off(cx, cy, size) is drawn over the icon (a switch that is off)."""
    w, h = c.width, c.height
    r = min(w, h - LIP) / 2 - 4
    face = shade(colour, 0.82) if pressed else colour
    drop = 2 if pressed else LIP * 0.6
    cx, cy = w / 2, 4 + r + (LIP * 0.6 - drop)
    c.add(circle(cx, cy + drop, r, **style(shade(colour, 0.6), INK, 4.5)))
    c.add(circle(cx, cy, r, **style(face, INK, 4.5)))
    c.add(circle(cx - r * 0.35, cy - r * 0.42, r * 0.22, fill=WHITE, opacity=0.4))
    c.add(icon(cx, cy, r * 1.15))
    if off:
        c.add(group(off(cx, cy, r * 1.5)))
