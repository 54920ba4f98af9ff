#!/usr/bin/env bash
# Regenerates every picture and sound of the game from its sources:
#   tools/assets/art/*.py   -> assets/images/svg/*.svg -> assets/images/*.png (rsvg-convert)
#                                                      -> assets/images/2x/*.png (the same, twice the size)
#   the same with po/LANG.po -> assets/images/svg/LANG/ -> assets/images/LANG/, 2x/LANG/, for the
#                              pictures whose words differ from the English ones
#   tools/assets/sound/*.py -> WAV (python3, sox)      -> assets/sounds/*.ogg (oggenc)
#   tools/assets/art/app_icon.py -> packaging/icons/loorush.svg -> packaging/icons/SIZE.png
# Needs the packages of `make asset-deps`. The output is deterministic.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1   # keep the source folders clean

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
images="$root/assets/images"
sounds="$root/assets/sounds"

for tool in python3 rsvg-convert sox oggenc ffmpeg fc-match msgfmt; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing; run make asset-deps" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render LIST SVG_DIR PNG_DIR PNG_2X_DIR: each "NAME.svg W H" line of LIST drawn
# twice: at its size in the 1024 x 768 design space into PNG_DIR, and at twice
# that for big and dense screens into PNG_2X_DIR (vector art, so nothing is enlarged).
render() {
  while read -r svg width height; do
    printf '%s\0%s\0%s\0%s\0' "$width" "$height" "$2/$svg" "$3/${svg%.svg}.png"
    printf '%s\0%s\0%s\0%s\0' "$((width * 2))" "$((height * 2))" "$2/$svg" "$4/${svg%.svg}.png"
  done < "$1" |
    xargs -0 -n 4 -P 4 sh -c 'rsvg-convert -w "$0" -h "$1" "$2" -o "$3"'
}

echo "Drawing pictures..."
rm -f "$images"/*.png "$images"/2x/*.png "$images"/svg/*.svg
mkdir -p "$images/2x"
python3 "$here/art/draw.py" "$images/svg" > "$work/pictures.txt"
render "$work/pictures.txt" "$images/svg" "$images" "$images/2x"
echo "$(wc -l < "$work/pictures.txt") pictures in $images, and twice the size in $images/2x"

for lang in $(grep -v '^#' "$root/po/LINGUAS"); do
  rm -rf "${images:?}/$lang" "$images/2x/$lang" "$images/svg/$lang"
  mkdir -p "$images/$lang" "$images/2x/$lang" "$images/svg/$lang"
  msgfmt --check -o "$work/$lang.mo" "$root/po/$lang.po"
  python3 "$here/art/draw.py" --words "$work/$lang.mo" --english "$images/svg" "$images/svg/$lang" \
    > "$work/pictures-$lang.txt"
  render "$work/pictures-$lang.txt" "$images/svg/$lang" "$images/$lang" "$images/2x/$lang"
  echo "$(wc -l < "$work/pictures-$lang.txt") pictures in $images/$lang and $images/2x/$lang"
done

echo "Drawing the game's icon..."
icons="$root/packaging/icons"
python3 "$here/art/app_icon.py" "$icons/loorush.svg"
for size in $(cat "$root/packaging/icon-sizes.txt"); do
  rsvg-convert -w "$size" -h "$size" "$icons/loorush.svg" -o "$icons/$size.png"
done
echo "Icons in $icons"

echo "Making sounds..."
rm -f "$sounds"/*.ogg
python3 "$here/sound/make_sounds.py" "$work" "$sounds"
echo "$(ls "$sounds"/*.ogg | wc -l) sounds in $sounds"
