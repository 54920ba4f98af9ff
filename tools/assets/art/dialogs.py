"""The exit, feedback and rate-us dialogs: panels and their buttons."""
import icons
from buttons import pill, round_button
from catalogue import picture
from figures import tissue_roll, toilet_front
from lettering import centred_lines
from shapes import face, rounded_star, sparkle
from words import N_, tr
from svg import (INK, WHITE, CREAM, RED, ORANGE, YELLOW, GREEN, PURPLE, PINK, BLUE, SKY, circle, path, rect,
                 style)


def panel(c, colour, title):
    """A board with a coloured title ribbon; the buttons go in its lower band."""
    w, h = c.width, c.height
    c.add(rect(14, 22, w - 24, h - 28, r=46, fill=INK, opacity=0.28))
    c.add(rect(6, 6, w - 20, h - 22, r=46, **style(colour, INK, 8)))
    c.add(rect(26, 82, w - 60, h - 120, r=32, **style(CREAM, INK, 6)))
    c.add(rect(34, 18, w - 76, 20, r=10, fill=WHITE, opacity=0.3))
    c.add(centred_lines((w - 14) / 2, 46, [title], w - 200, 64, 58, fill=WHITE))


def body_text(c, content, cy, colour=INK, size=34):
    """Ink words on the board; a line break in the text (or its translation) starts a line."""
    lines = tr(content).split("\n")
    c.add(centred_lines((c.width - 14) / 2, cy, [content], c.width - 140, 44 * len(lines), size,
                        fill=colour, outline_width=0))


@picture("dialog_shade.png", 32, 24)
def dialog_shade(c):
    # Stretched over the whole window under a dialog's panel: the game behind it dimmed.
    c.add(rect(0, 0, c.width, c.height, fill="#1a1230", opacity=0.55))


@picture("EXIT.png", 620, 420)
def exit_panel(c):
    panel(c, RED, N_("Exit"))
    body_text(c, N_("Do you really\nwant to go?"), 158, size=36)
    c.add(toilet_front(100, 292, 0.4, mood="sad"))
    c.add(tissue_roll(516, 178, 0.62))
    c.add(face(516, 178, 0.55, "sad"))


@picture("Feedback.png", 620, 420)
def feedback_panel(c):
    panel(c, PURPLE, N_("Feedback"))
    body_text(c, N_("Tell us what\nyou think!"), 158, size=36)
    c.add(path("M56 120 h80 q14 0 14 14 v40 q0 14 -14 14 h-44 l-20 18 v-18 h-16 q-14 0 -14 -14 v-40 q0 -14 14 -14 Z",
               **style(SKY, INK, 5)))
    for k in range(3):
        c.add(circle(76 + k * 20, 154, 5, fill=INK))
    heart = "M530 178 c-30 -20 -30 -46 -10 -50 c10 -2 10 6 10 10 c0 -4 0 -12 10 -10 c20 4 20 30 -10 50 Z"
    c.add(path(heart, **style(PINK, INK, 5)))


@picture("RATE-US.png", 620, 420)
def rate_panel(c):
    panel(c, ORANGE, N_("Rate us!"))
    body_text(c, N_("Do you like Loo Rush?"), 128, size=32)
    for k in range(5):
        x = 163 + k * 73
        c.add(path(rounded_star(x, 200, 34, 16), **style(YELLOW, INK, 5)))
        c.add(circle(x - 8, 192, 5, fill=WHITE, opacity=0.7))
    c.add(sparkle(96, 140, 14, fill=YELLOW, stroke=INK, width=3))
    c.add(sparkle(514, 230, 12, fill=YELLOW, stroke=INK, width=3))


DIALOG_BUTTONS = (
    ("Yes", GREEN, N_("Yes"), icons.check),
    ("No", RED, N_("No"), icons.cross),
    ("Feedback", PURPLE, N_("Feedback"), None),
    ("Rate-Now", GREEN, N_("Rate now"), None),
    ("Rate-Later", BLUE, N_("Later"), None),
)


def _register_dialog_buttons():
    for stem, colour, label, icon in DIALOG_BUTTONS:
        for state in (1, 2):
            picture(f"{stem}-{state}.png", 190, 80)(
                lambda c, colour=colour, label=label, icon=icon, state=state:
                pill(c, colour, label, icon, pressed=state == 2))


_register_dialog_buttons()


@picture("Close-Button.png", 70, 70)
def close_button(c):
    round_button(c, RED, icons.cross)
