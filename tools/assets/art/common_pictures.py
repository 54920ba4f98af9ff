"""Pictures that several screens share: the timer bar, particles, flies and the hint hand."""
from catalogue import family, picture
from figures import fly
from shapes import drop_path, highlight, capsule
from svg import (INK, WHITE, GREEN, YELLOW, SKIN, SKIN_SHADE,
                 circle, ellipse, path, rect, style, group)


@picture("timer_bar.png", 1000, 30)
def timer_bar(c):
    # The game shrinks this picture by its X scale towards the left end, so it is
    # plain along its length: a rounded bar with a light band on top and a darker
    # one below, no stripes or marks to squash. The frame under it draws the outline.
    c.add(rect(0, 1, 1000, 28, r=14, fill=GREEN))
    c.add(rect(0, 17, 1000, 12, r=6, fill=INK, opacity=0.18))
    c.add(rect(8, 5, 984, 7, r=3.5, fill=WHITE, opacity=0.5))


@picture("timer_barFrame.png", 1010, 44)
def timer_bar_frame(c):
    # Drawn under the bar: the dark track with a clock at its right end.
    c.add(rect(3, 3, 1004, 38, r=19, **style("#fff1c9", INK, 6)))
    c.add(rect(10, 9, 990, 26, r=13, fill="#e7d3a0"))
    c.add(circle(985, 22, 17, **style(YELLOW, INK, 5)))
    c.add(path("M985 12 L985 22 L993 27", **style(None, INK, 4)))


@picture("particle_spark.png", 32, 32)
def particle_spark(c):
    # White, so that the emitter's colours tint it, and solid: the burst blends it as if its
    # colour were premultiplied, which would turn a half-transparent glow into a white disc.
    c.add(path("M16 1 Q18.5 13.5 31 16 Q18.5 18.5 16 31 Q13.5 18.5 1 16 Q13.5 13.5 16 1 Z", fill=WHITE))
    c.add(circle(16, 16, 4, fill=WHITE))


@picture("Drop.png", 16, 16)
def drop(c):
    c.add(path(drop_path(8, 10, 5.2), fill="#bfe9ff", stroke="#4aa8e0", stroke_width=1.2))
    c.add(ellipse(6.3, 9.5, 1.4, 2.2, fill=WHITE))


@family("Fly", 9, 96, 96)
def fly_frame(c, i):
    # Nine frames of one wing beat; the body bobs with the wings.
    c.add(fly(48, 54, 1.08, (i - 1) / 9))


@picture("hintHandImage.png", 180, 120)
def hint_hand(c):
    # A pointing hand, finger to the right; the plunger stage turns it towards the plunger.
    c.add(path("M6 40 L50 36 L54 92 L8 94 Z", **style("#3a86ff", INK, 5)))
    c.add(rect(40, 30, 20, 68, r=8, **style(WHITE, INK, 5)))
    c.add(path(capsule(82, 52, 166, 52, 12), **style(SKIN, INK, 5)))
    for k, y in enumerate((70, 84, 98)):
        c.add(path(capsule(86, y, 118 - k * 4, y, 10), **style(SKIN, INK, 5)))
    c.add(path("M58 40 C70 30 90 36 100 44 L104 100 C92 110 70 108 58 98 Z", **style(SKIN, INK, 5)))
    c.add(path("M92 46 C100 40 110 38 114 44", **style(None, SKIN_SHADE, 4)))
    c.add(ellipse(158, 50, 5, 4, fill=WHITE, opacity=0.7))
    c.add(highlight(76, 58, 7, 12, angle=10, opacity=0.5))
