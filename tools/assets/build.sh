#!/usr/bin/env bash
# Regenerates every picture and sound of the game from its sources:
#   tools/assets/art/*.py   -> assets/images/svg/*.svg -> assets/images/*.png (rsvg-convert)
#                                                      -> assets/images/2x/*.png (the same, twice the size)
#   tools/assets/sound/*.py -> WAV (python3, sox)      -> assets/sounds/*.ogg (oggenc)
#   tools/assets/art/app_icon.py -> packaging/icons/loorush.svg -> packaging/icons/SIZE.png
# Needs the packages of `make asset-deps`. The output is deterministic.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1   # keep the source folders clean

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
images="$root/assets/images"
sounds="$root/assets/sounds"

for tool in python3 rsvg-convert sox oggenc ffmpeg fc-match; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing; run make asset-deps" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Drawing pictures..."
rm -f "$images"/*.png "$images"/2x/*.png "$images"/svg/*.svg
mkdir -p "$images/2x"
python3 "$here/art/draw.py" "$images/svg" > "$work/pictures.txt"
# Each source drawn twice: at its size in the 1024 x 768 design space, and at
# twice that for big and dense screens (vector art, so nothing is enlarged).
while read -r svg width height; do
  printf '%s\0%s\0%s\0%s\0' "$width" "$height" "$images/svg/$svg" "$images/${svg%.svg}.png"
  printf '%s\0%s\0%s\0%s\0' "$((width * 2))" "$((height * 2))" "$images/svg/$svg" "$images/2x/${svg%.svg}.png"
done < "$work/pictures.txt" |
  xargs -0 -n 4 -P 4 sh -c 'rsvg-convert -w "$0" -h "$1" "$2" -o "$3"'
echo "$(wc -l < "$work/pictures.txt") pictures in $images, and twice the size in $images/2x"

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
