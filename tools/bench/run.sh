#!/usr/bin/env bash
# Every benchmark figure of Loo Rush, then a table of them with the goals.
#   bash tools/bench/run.sh BUILD_DIR
# The window figures run under xvfb-run at 1024 x 768; make bench-deps
# installs what they need.
set -euo pipefail

build=${1:?usage: tools/bench/run.sh BUILD_DIR}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench=$build/bench
loorush=$build/hosts/desktop/loorush
images=$root/assets/images
work=$(mktemp -d "${TMPDIR:-/tmp}/loorush-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

for program in loorush-frame-bench loorush-startup-bench loorush-sdl-floor loorush-headless-bench loorush-peer-bench; do
  [ -x "$bench/$program" ] || { echo "run.sh: $bench/$program is missing; build first (make build)" >&2; exit 1; }
done
[ -x "$loorush" ] || { echo "run.sh: $loorush is missing; build first" >&2; exit 1; }
for tool in xvfb-run love xdotool; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing; run make bench-deps" >&2; exit 1; }
done

# One X server of the window's size for every figure that needs a display.
in_x() { xvfb-run -a -s "-screen 0 1024x768x24" "$@"; }
# Runs a command, shows what it printed, and passes that on.
shown() {
  local out
  out=$("$@")
  printf '%s\n' "$out" >&2
  printf '%s\n' "$out"
}
# Without GL: SDL's software renderer on the window's own surface.
software=(env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
# The value after a key in a line of "key value" pairs.
field() { tr ' ' '\n' | awk -v key="$1" 'found { print; exit } $0 == key { found = 1 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
one_decimal() { awk '{ printf "%.1f", $1 }'; }

machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, $(free -g | awk '/^Mem:/ { print $2 }') GiB, $(. /etc/os-release && echo "$PRETTY_NAME")"
echo "== Machine: $machine"

echo "== Frame update and render (Google Benchmark)"
in_x "$bench/loorush-frame-bench" --benchmark_min_time=1 --benchmark_out="$work/frames.csv" \
  --benchmark_out_format=csv
# The time of one benchmark, by the start of its name, in its own unit.
# CPU time for the update (no drawing), wall time for the drawing (a renderer may work in threads).
frame_time() { awk -F, -v name="\"$1" 'index($1, name) == 1 { printf "%.1f", $4; exit }' "$work/frames.csv"; }
frame_wall() { awk -F, -v name="\"$1" 'index($1, name) == 1 { printf "%.1f", $3; exit }' "$work/frames.csv"; }

echo "== Start-up to the first frame of the main menu (median of 10 launches)"
probe=$bench/libloorush-first-frame-probe.so
startup=$(shown in_x "$bench/loorush-startup-bench" "$loorush" "$probe" 10)
startup_default=$(field first_frame_ms_median <<<"$startup")
pictures=$(field pictures_decoded <<<"$startup")
pictures_twice=$(field pictures_decoded_twice <<<"$startup")
startup_mute=$(shown in_x "$bench/loorush-startup-bench" "$loorush" "$probe" 10 --mute | field first_frame_ms_median)
startup_software=$(shown in_x "${software[@]}" "$bench/loorush-startup-bench" "$loorush" "$probe" 10 --mute |
  field first_frame_ms_median)
# A bare SDL window with one frame: the part of the start-up that is SDL's and the driver's.
floor_default=$(shown in_x "$bench/loorush-startup-bench" "$bench/loorush-sdl-floor" "$probe" 10 |
  field first_frame_ms_median)
floor_software=$(shown in_x "${software[@]}" "$bench/loorush-startup-bench" "$bench/loorush-sdl-floor" "$probe" 10 |
  field first_frame_ms_median)

echo "== Headless speed and memory (the bot, mixed policy)"
many=$(shown "$bench/loorush-headless-bench" --policy mixed --stages 320 --seed 1)
one=$(shown "$bench/loorush-headless-bench" --policy mixed --stages 6 --seed 1)
games=$(field games <<<"$many")
speed=$(field game_seconds_per_cpu_second <<<"$many" | awk '{ printf "%.0f", $1 }')
rss_many=$(field peak_rss_mib <<<"$many" | one_decimal)
rss_one=$(field peak_rss_mib <<<"$one" | one_decimal)
# The same games with every tenth frame drawn offscreen, so that the pictures are decoded and held.
drawn() { shown "$bench/loorush-headless-bench" --drawn 10 --policy mixed --stages "$1" --seed 1; }
drawn_one=$(drawn 6)
drawn_ten=$(drawn 60)
drawn_many=$(drawn 150)

echo "== Background: CPU of the windowed game over 3 s in the foreground, then in the background"
cat >"$work/background.sh" <<'SCRIPT'
set -euo pipefail
loorush=$1 data=$2
"$loorush" --data-dir "$data" >/dev/null 2>&1 &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window" >&2; kill "$pid"; exit 1; }
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
sleep 1
a=$(ticks); sleep 3; b=$(ticks)
xdotool windowunmap "$window"; sleep 0.5
c=$(ticks); sleep 3; d=$(ticks)
kill -TERM "$pid"; wait "$pid" || true
echo "foreground_cpu_percent $(( (b - a) * 100 / (3 * hz) )) background_cpu_percent $(( (d - c) * 100 / (3 * hz) ))"
SCRIPT
mkdir -p "$work/background-data"
background=$(shown in_x bash "$work/background.sh" "$loorush" "$work/background-data")

echo "== Side by side with LOVE: the hand-washing win, 200 frames each, three turns"
peer_frames=200
cat >"$work/peer.sh" <<'SCRIPT'
set -euo pipefail
bench=$1 root=$2 frames=$3
for _ in 1 2 3; do
  "$bench/loorush-peer-bench" hand_wash_win auto "$frames" | sed 's/^/ours /'
  love "$root/tools/bench/peer" "$root/assets/images" "$frames" 2>/dev/null | sed 's/^/peer /'
done
SCRIPT
in_x bash "$work/peer.sh" "$bench" "$root" "$peer_frames" | tee "$work/peer.txt"
ours=$(grep '^ours' "$work/peer.txt" | while read -r line; do field cpu_ms_per_frame <<<"$line"; done | median)
peer=$(grep '^peer' "$work/peer.txt" | while read -r line; do field cpu_ms_per_frame <<<"$line"; done | median)
ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')

cat <<TABLE

== Figures (machine: $machine)
| Figure | Moment | Value | Goal |
|---|---|---|---|
| Frame update | hand-washing win | $(frame_time frame_update/hand_wash_win) µs | ≤ 200 µs |
| Frame update | main menu | $(frame_time frame_update/main_menu) µs | ≤ 200 µs |
| Frame update | doors sliding | $(frame_time frame_update/doors_sliding) µs | ≤ 200 µs |
| Frame render, software offscreen | hand-washing win | $(frame_wall frame_render/hand_wash_win/canvas) ms | ≤ 8 ms |
| Frame render, software offscreen | main menu | $(frame_wall frame_render/main_menu/canvas) ms | ≤ 8 ms |
| Frame render, software offscreen | doors sliding | $(frame_wall frame_render/doors_sliding/canvas) ms | ≤ 8 ms |
| Start-up to the first frame | as launched | $startup_default ms | ≤ 150 ms |
| Start-up to the first frame | --mute | $startup_mute ms | ≤ 150 ms |
| Start-up to the first frame | --mute, software renderer | $startup_software ms | ≤ 150 ms |
| Start-up floor: bare SDL window, one frame | renderer as the game picks | $floor_default ms | — |
| Start-up floor: bare SDL window, one frame | software renderer | $floor_software ms | — |
| Pictures decoded before the first frame | main menu | $pictures, of them twice: $pictures_twice | only what is shown, once |
| Peak memory, bot | $games games | $rss_many MiB | ≤ 100 MiB |
| Peak memory, bot | 1 game | $rss_one MiB | no growth |
| Peak memory, bot, drawn offscreen | $(field games <<<"$drawn_one") game | $(field peak_rss_mib <<<"$drawn_one" | one_decimal) MiB | ≤ 100 MiB |
| Peak memory, bot, drawn offscreen | $(field games <<<"$drawn_ten") games | $(field peak_rss_mib <<<"$drawn_ten" | one_decimal) MiB | ≤ 100 MiB |
| Peak memory, bot, drawn offscreen | $(field games <<<"$drawn_many") games | $(field peak_rss_mib <<<"$drawn_many" | one_decimal) MiB | no growth once every picture was shown |
| Headless speed, bot | $games games | $speed game s per CPU s | — |
| CPU in the foreground | main menu, window | $(field foreground_cpu_percent <<<"$background") % of a core | — |
| CPU in the background | main menu, window | $(field background_cpu_percent <<<"$background") % of a core | 0 |
| Side by side, CPU per frame | hand-washing win | ours $ours ms, LOVE $peer ms: ratio $ratio | ≤ 1 |
TABLE
