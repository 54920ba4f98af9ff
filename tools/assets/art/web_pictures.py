"""The browser page's own pictures: the app icons, the turn-your-device picture and
the goodbye screen with its play-again button. None needs reading."""
import icons
from buttons import pill
from catalogue import picture
from figures import toilet_front
from shapes import sparkle
from svg import INK, WHITE, GREEN, YELLOW, SKY, circle, group, path, rect, style

BACKGROUND = "#1e88c8"   # the page's and the manifest's colour


def _icon(c, full_bleed):
    """The smiling toilet on the page's blue. A maskable icon fills its square and keeps
    the toilet inside the middle circle that every mask shape leaves whole."""
    size = c.width
    if full_bleed:
        c.add(rect(0, 0, size, size, fill=BACKGROUND))
    else:
        c.add(rect(size * 0.02, size * 0.02, size * 0.96, size * 0.96, r=size * 0.2,
                   **style(BACKGROUND, INK, size * 0.025)))
    c.add(circle(size / 2, size / 2, size * 0.34, fill=SKY, opacity=0.55))
    scale = size / (470 if full_bleed else 330)
    c.add(toilet_front(size / 2, size / 2 + 135 * scale, scale, mood="happy"))
    c.add(sparkle(size * 0.74, size * 0.27, size * 0.06, fill=YELLOW))
    c.add(sparkle(size * 0.27, size * 0.33, size * 0.04, fill=WHITE))


@picture("web-icon-192.png", 192, 192)
def icon_192(c):
    _icon(c, full_bleed=False)


# Safari's home screen: square and opaque, since iOS rounds the corners itself
# and shows any transparency as black.
@picture("web-apple-touch-icon-180.png", 180, 180)
def apple_touch_icon(c):
    _icon(c, full_bleed=True)


@picture("web-icon-512.png", 512, 512)
def icon_512(c):
    _icon(c, full_bleed=False)


@picture("web-icon-maskable-512.png", 512, 512)
def icon_maskable(c):
    _icon(c, full_bleed=True)


def _device(cx, cy, long_side, upright, screen):
    """A phone or tablet, upright or lying on its side, its screen in the given colour."""
    w, h = (long_side * 0.56, long_side) if upright else (long_side, long_side * 0.56)
    x, y = cx - w / 2, cy - h / 2
    body = rect(x, y, w, h, r=long_side * 0.08, **style("#2d2540", INK, 6))
    inset = long_side * 0.06
    glass = rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, r=long_side * 0.03, **style(screen, INK, 3))
    dot_x, dot_y = (cx, y + h - inset / 2) if upright else (x + w - inset / 2, cy)
    return group(body, glass, circle(dot_x, dot_y, inset * 0.25, fill=WHITE))


@picture("web-turn-device.png", 640, 400)
def turn_device(c):
    # Upright (dimmed), a turning arrow, then sideways with the game's blue and a tick.
    c.add(group(_device(130, 200, 240, True, "#5a5470"), opacity=0.75))
    c.add(path("M250 130 Q320 60 390 130", **style(None, YELLOW, 16)))
    c.add(path("M250 130 Q320 60 390 130", **style(None, INK, 4)))
    c.add(path("M372 96 L404 142 L352 146 Z", **style(YELLOW, INK, 4)))
    c.add(_device(490, 230, 250, False, SKY))
    c.add(icons.check(490, 230, 90))
    c.add(sparkle(600, 90, 22, fill=YELLOW))


@picture("web-goodbye.png", 520, 420)
def goodbye(c):
    # The menu's toilet waving goodbye under twinkles.
    c.add(circle(260, 230, 170, fill=SKY, opacity=0.5))
    c.add(toilet_front(250, 380, 1.15, mood="happy"))
    c.add(path("M390 250 Q430 200 420 150", **style(None, INK, 8)))
    c.add(circle(420, 140, 26, **style("#ffd2a8", INK, 5)))
    for x, y, r in ((90, 90, 24), (440, 70, 18), (70, 300, 14), (470, 330, 20)):
        c.add(sparkle(x, y, r, fill=YELLOW))


@picture("web-play-again.png", 280, 120)
def play_again(c):
    pill(c, GREEN, icon=icons.replay)
