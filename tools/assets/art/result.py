"""The result screen that ends every stage: well done, oops, game over."""
import random

import icons
from buttons import pill
from catalogue import picture
from figures import tissue_roll, toilet_front
from lettering import centred_lines
from scenery import glow, rays
from shapes import face, highlight, sparkle, rounded_star
from words import N_
from svg import INK, WHITE, ORANGE, YELLOW, GREEN, BLUE, PINK, SKY, circle, ellipse, path, rect, style


@picture("result_bg.png", 1024, 768)
def background(c):
    # Shared by success, failure and game over alike, so it celebrates nothing itself.
    c.add(rect(0, 0, 1024, 768, fill="#7b5cd6"))
    c.add(rays(c, 512, 330, 900, "#a58cf0", count=20, opacity=0.7))
    c.add(glow(c, 512, 330, 420, "#fff2b3", 0.55))


def confetti(c, seed, count, keep_clear):
    """Little tumbling paper strips over the picture, none inside keep_clear (x0, y0, x1, y1)."""
    rnd = random.Random(seed)
    colours = (YELLOW, PINK, SKY, GREEN, ORANGE, WHITE)
    x0, y0, x1, y1 = keep_clear
    placed = 0
    while placed < count:
        x, y = 10 + rnd.random() * (c.width - 20), 6 + rnd.random() * (c.height - 12)
        if x0 < x < x1 and y0 < y < y1:
            continue
        a = rnd.random() * 180
        c.add(rect(x - 9, y - 4, 18, 8, r=3, fill=rnd.choice(colours), stroke=INK, stroke_width=2.5,
                   transform=f"rotate({a:.0f} {x:.0f} {y:.0f})"))
        placed += 1


def word_art(c, content, colour, size=None):
    """Big wobbly words with a shadow, filling the picture."""
    w, h = c.width, c.height
    kw = dict(fill=colour, outline=INK, outline_width=h * 0.16)
    c.add(centred_lines(w / 2 + 4, h / 2 + 6, [content], w - 40, h - 30, size or h * 0.8,
                        fill=INK, outline=INK, outline_width=h * 0.16, opacity=0.3))
    c.add(centred_lines(w / 2, h / 2, [content], w - 40, h - 30, size or h * 0.8, **kw))


@picture("result_ok.png", 560, 160)
def well_done(c):
    # Only a won stage shows this picture, so the celebration's confetti is part of it.
    confetti(c, 5, 34, (44, 26, 516, 134))
    word_art(c, N_("Well done!"), YELLOW, size=c.height * 0.66)
    c.add(sparkle(24, 30, 18, fill=WHITE, stroke=INK, width=3))
    c.add(sparkle(536, 126, 16, fill=WHITE, stroke=INK, width=3))


@picture("result_failed.png", 540, 140)
def try_again(c):
    # A lost stage is a calm "let's try again": a smiling face in soft colours
    # beside the words, nothing that looks like a fault.
    cx, cy, r = 78, 72, 58
    c.add(circle(cx + 4, cy + 5, r, fill=INK, opacity=0.25))
    c.add(circle(cx, cy, r, **style(SKY, INK, 6)))
    c.add(highlight(cx - 22, cy - 26, 16, 9))
    c.add(face(cx, cy - 6, 1.25, "happy", look=(0, 0)))
    kw = dict(fill=SKY, outline=INK, outline_width=c.height * 0.13)
    words = [N_("Try again!")]
    c.add(centred_lines(344 + 4, 76, words, 360, 110, 80, fill=INK, outline=INK,
                        outline_width=c.height * 0.13, opacity=0.3))
    c.add(centred_lines(344, 70, words, 360, 110, 80, **kw))


@picture("result_gameOver.png", 540, 110)
def game_over(c):
    word_art(c, N_("Game Over"), PINK)


@picture("result_highScoreTxt.png", 190, 56)
def high_score_caption(c):
    # The score itself is drawn beside it, right of the picture's middle.
    c.add(path(rounded_star(22, 28, 20, 10), **style(YELLOW, INK, 4)))
    c.add(centred_lines(104, 28, [N_("Best:")], 110, 44, 36, fill=WHITE))


@picture("result_tissue1.png", 110, 130)
def life(c):
    c.add(tissue_roll(55, 68, 1.0))
    c.add(face(50, 78, 0.55, "happy"))


@picture("result_tissue2.png", 110, 130)
def life_slot(c):
    # Each life's own little stand, under a full roll or an empty slot alike: the
    # slots go with the lives, so the game-over screen shows no empty shelf.
    c.add(rect(4, 110, 102, 16, r=8, **style("#ffd98f", INK, 4)))
    c.add(rect(12, 113, 86, 4, r=2, fill=WHITE, opacity=0.5))
    # A lost life: the empty cardboard tube in a dashed outline of the roll.
    c.add(rect(11, 26, 88, 90, r=10, **style("#ffffff", INK, 4, opacity=0.35)))
    c.add(rect(11, 26, 88, 90, r=10, fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="10 8"))
    c.add(tissue_roll(55, 78, 0.9, full=False))


@picture("result_toilet.png", 220, 220)
def result_toilet(c):
    c.add(ellipse(110, 210, 80, 8, fill=INK, opacity=0.2))
    c.add(toilet_front(110, 212, 0.74, mood="worried"))


@picture("btnNextScene1.png", 200, 100)
def next_up(c):
    pill(c, GREEN, N_("Next"), icons.arrow_right)


@picture("btnNextScene2.png", 200, 100)
def next_down(c):
    pill(c, GREEN, N_("Next"), icons.arrow_right, pressed=True)


@picture("btnReplay1.png", 200, 80)
def replay_up(c):
    pill(c, ORANGE, N_("Again"), icons.replay)


@picture("btnReplay2.png", 200, 80)
def replay_down(c):
    pill(c, ORANGE, N_("Again"), icons.replay, pressed=True)


@picture("btnHome1.png", 200, 80)
def home_up(c):
    pill(c, BLUE, N_("Home"), icons.home)


@picture("btnHome2.png", 200, 80)
def home_down(c):
    pill(c, BLUE, N_("Home"), icons.home, pressed=True)
