#!/usr/bin/env bash
# Copies the game's pictures for the browser, each with a palette of at most
# 256 colours where pngquant finds one that keeps it at quality 90 or more
# (the flat drawings lose nothing the eye can tell), unchanged otherwise.
#   hosts/web/compress-pictures.sh FROM_DIR TO_DIR
set -euo pipefail
from=${1:?usage: compress-pictures.sh FROM_DIR TO_DIR}
to=${2:?usage: compress-pictures.sh FROM_DIR TO_DIR}
command -v pngquant >/dev/null || { echo "compress-pictures: pngquant is missing (make web installs it)" >&2; exit 1; }
[ -d "$from" ] || { echo "compress-pictures: $from is not a folder" >&2; exit 1; }
rm -rf "$to" && mkdir -p "$to"
# pngquant exits 98 or 99 when the palette would be larger or too far off: the picture is kept as it is.
find "$from" -maxdepth 1 -name '*.png' -print0 |
  xargs -0 -P "${JOBS:-2}" -I{} sh -c '
    out="$1/$(basename "$2")"
    pngquant --quality=90-100 --speed 1 --strip --skip-if-larger --output "$out" -- "$2" ||
      { status=$?; [ "$status" -eq 98 ] || [ "$status" -eq 99 ] || exit "$status"; cp "$2" "$out"; }
  ' _ "$to" {}
echo "$(find "$to" -name '*.png' | wc -l) pictures in $to"
