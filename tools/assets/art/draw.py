"""Writes the SVG source of every picture (or of the named ones) into a folder.

usage: draw.py [--words LANG.mo --english DIR] OUT_DIR [NAME.png ...]

With --words, the pictures are drawn in that catalogue's language, and only
those whose drawing differs from the English one in DIR (the pictures with
words) are written.
"""
import os
import sys

import catalogue
import words
# Each module registers its pictures when it is imported.
import menu, dialogs, result, common_pictures, gate, corner  # noqa: E401,F401
import stage_wash, stage_tissue, stage_spray, stage_doors  # noqa: E401,F401
import stage_cockroach, stage_dry, stage_plunger, stage_sort  # noqa: E401,F401
import web_pictures  # noqa: F401
import demonstration  # noqa: F401


USAGE = "usage: draw.py [--words LANG.mo --english DIR] OUT_DIR [NAME.png ...]"


def main(argv):
    args = argv[1:]
    english = None
    if args[:1] == ["--words"]:
        if len(args) < 5 or args[2] != "--english":
            sys.exit(USAGE)
        words.use_catalogue(args[1])
        english = args[3]
        args = args[4:]
    if not args:
        sys.exit(USAGE)
    out = args[0]
    names = args[1:] or sorted(catalogue.PICTURES)
    unknown = [n for n in names if n not in catalogue.PICTURES]
    if unknown:
        sys.exit(f"no such picture: {', '.join(unknown)}")
    os.makedirs(out, exist_ok=True)
    for name in names:
        width, height, _ = catalogue.PICTURES[name]
        svg_name = name[:-4] + ".svg"
        drawing = catalogue.render(name)
        if english is not None:
            with open(os.path.join(english, svg_name), encoding="utf-8") as f:
                if f.read() == drawing:
                    continue
        with open(os.path.join(out, svg_name), "w", encoding="utf-8") as f:
            f.write(drawing)
        print(f"{svg_name} {width} {height}")


if __name__ == "__main__":
    main(sys.argv)
