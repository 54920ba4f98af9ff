"""Writes the SVG source of every picture (or of the named ones) into a folder.

usage: draw.py OUT_DIR [NAME.png ...]
"""
import os
import sys

import catalogue
# Each module registers its pictures when it is imported.
import menu, dialogs, result, common_pictures, gate  # noqa: E401,F401
import stage_wash, stage_tissue, stage_spray, stage_doors  # noqa: E401,F401
import stage_cockroach, stage_dry, stage_plunger, stage_sort  # noqa: E401,F401
import web_pictures  # noqa: F401
import demonstration  # noqa: F401


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: draw.py OUT_DIR [NAME.png ...]")
    out = argv[1]
    names = argv[2:] or sorted(catalogue.PICTURES)
    unknown = [n for n in names if n not in catalogue.PICTURES]
    if unknown:
        sys.exit(f"no such picture: {', '.join(unknown)}")
    os.makedirs(out, exist_ok=True)
    for name in names:
        width, height, _ = catalogue.PICTURES[name]
        svg_name = name[:-4] + ".svg"
        with open(os.path.join(out, svg_name), "w", encoding="utf-8") as f:
            f.write(catalogue.render(name))
        print(f"{svg_name} {width} {height}")


if __name__ == "__main__":
    main(sys.argv)
