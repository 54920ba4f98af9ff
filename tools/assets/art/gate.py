"""The grown-ups' gate: its board, the ten digit keys and the way back."""
import icons
from buttons import pill
from catalogue import picture
from dialogs import panel
from words import N_
from svg import INK, BLUE, GREEN, SKY, rect, style

KEY_SIZE = 104


@picture("gate_panel.png", 780, 620)
def gate_panel(c):
    panel(c, BLUE, N_("For grown-ups"))
    # The band where the question is written and the slots of the answer.
    c.add(rect(60, 110, c.width - 134, 70, r=20, **style(BLUE, INK, 4)))
    for k in range(5):
        x = 205 + k * 76
        c.add(rect(x, 196, 56, 62, r=12, **style(SKY, INK, 4)))


def _register_keys():
    for digit in range(10):
        for state in (1, 2):
            picture(f"gate_key{digit}-{state}.png", KEY_SIZE, KEY_SIZE)(
                lambda c, digit=digit, state=state: pill(c, SKY, str(digit), pressed=state == 2, radius=22))


_register_keys()

for _state in (1, 2):
    picture(f"gate_back-{_state}.png", 230, 80)(
        lambda c, state=_state: pill(c, GREEN, N_("Back"), icons.arrow_home, pressed=state == 2))
