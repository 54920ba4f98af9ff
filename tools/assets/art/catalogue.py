"""The list of every picture: its file name, its size and the function that draws it."""
from svg import Canvas

PICTURES = {}


def picture(name, width, height):
    """Registers fn(canvas) as the drawing of one picture."""
    def register(fn):
        _add(name, width, height, lambda c: fn(c))
        return fn
    return register


def family(prefix, count, width, height):
    """Registers fn(canvas, i) as the drawings prefix1.png ... prefixN.png (animation frames)."""
    def register(fn):
        for i in range(1, count + 1):
            _add(f"{prefix}{i}.png", width, height, lambda c, i=i: fn(c, i))
        return fn
    return register


def variants(names, width, height):
    """Registers fn(canvas, index) for several pictures that differ only by index."""
    def register(fn):
        for index, name in enumerate(names):
            _add(name, width, height, lambda c, k=index: fn(c, k))
        return fn
    return register


def _add(name, width, height, draw):
    if name in PICTURES:
        raise SystemExit(f"{name} is drawn twice")
    PICTURES[name] = (width, height, draw)


def render(name):
    width, height, draw = PICTURES[name]
    canvas = Canvas(width, height)
    draw(canvas)
    return canvas.svg()
