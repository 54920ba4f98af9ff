#!/usr/bin/env bash
# Every benchmark figure of Loo Rush beside the LOVE peer's, then a table of
# them with the goals.
#   bash bench/run.sh BUILD_DIR
# Everything runs in one X server (Xvfb, 1024 x 768), the game and the peer
# side by side; make bench-deps installs what the window figures need.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
if [ -z "${LOORUSH_BENCH_IN_X:-}" ]; then
  LOORUSH_BENCH_IN_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench=$build/bench
loorush=$build/hosts/desktop/loorush
work=$(mktemp -d "${TMPDIR:-/tmp}/loorush-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

for program in loorush-frame-bench loorush-startup-bench loorush-sdl-floor loorush-headless-bench loorush-peer-bench \
  loorush-draw-list; do
  [ -x "$bench/$program" ] || { echo "run.sh: $bench/$program is missing; build first (make build)" >&2; exit 1; }
done
[ -x "$loorush" ] || { echo "run.sh: $loorush is missing; build first" >&2; exit 1; }
for tool in love xdotool; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing; run make bench-deps" >&2; exit 1; }
done

# Runs a command, shows what it printed, and passes that on.
shown() {
  local out
  out=$("$@")
  printf '%s\n' "$out" >&2
  printf '%s\n' "$out"
}
# The value after a key in a line of "key value" pairs.
field() { tr ' ' '\n' | awk -v key="$1" 'found { print; exit } $0 == key { found = 1 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
one_decimal() { awk '{ printf "%.1f", $1 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, $(free -g | awk '/^Mem:/ { print $2 }') GiB, $(. /etc/os-release && echo "$PRETTY_NAME")"
load_before=$(load)
echo "== Machine: $machine; load average $load_before"

echo "== Frame update, and frame render on the software canvas offscreen (Google Benchmark)"
"$bench/loorush-frame-bench" --benchmark_min_time=1 --benchmark_out="$work/frames.csv" --benchmark_out_format=csv
# CPU time of one benchmark, by the start of its name, in its own unit (one thread: CPU is wall time).
frame_time() { awk -F, -v name="\"$1" 'index($1, name) == 1 { printf "%.1f", $4; exit }' "$work/frames.csv"; }

# The frames the peer draws: the list of what the game's frame draws at each moment.
for moment in main_menu hand_wash_win; do "$bench/loorush-draw-list" "$moment" "$work/$moment.list"; done

echo "== Side by side in a window: CPU per frame of the whole process, 300 frames, three turns each"
frames=300
for moment in main_menu hand_wash_win; do
  for _ in 1 2 3; do
    "$bench/loorush-peer-bench" "$moment" auto "$frames" | sed "s/^/$moment ours /"
    "$bench/loorush-peer-bench" "$moment" gl "$frames" | sed "s/^/$moment gl /"
    love "$root/bench/peer" "$work/$moment.list" "$frames" 2>/dev/null | sed "s/^/$moment peer /"
  done
done | tee "$work/side.txt"
side() { grep "^$1 $2 " "$work/side.txt" | while read -r line; do field cpu_ms_per_frame <<<"$line"; done | median; }
renderer() { grep "^$1 $2 " "$work/side.txt" | head -1 | sed 's/.* renderer //'; }

echo "== Start-up to the first frame on screen (10 launches each, after one that warms the file cache)"
probe=$bench/libloorush-first-frame-probe.so
launches() { shown "$bench/loorush-startup-bench" "$probe" 10 "$@"; }
startup=$(launches "$loorush" --script {script} --data-dir {data})
startup_gl=$(launches "$loorush" --script {script} --data-dir {data} --renderer gl)
startup_peer=$(launches love "$root/bench/peer" "$work/main_menu.list" 0)
# A bare SDL window with one frame: the part of the start-up that is SDL's and the driver's.
floor_gl=$(launches "$bench/loorush-sdl-floor")
floor_software=$(launches env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$bench/loorush-sdl-floor")
spread() { printf '%s ms (%s–%s)' "$(field first_frame_ms_median <<<"$1")" "$(field first_frame_ms_min <<<"$1")" \
  "$(field first_frame_ms_max <<<"$1")"; }

echo "== Headless speed and memory (the bot, mixed policy)"
many=$(shown "$bench/loorush-headless-bench" --policy mixed --stages 320 --seed 1)
one=$(shown "$bench/loorush-headless-bench" --policy mixed --stages 6 --seed 1)
games=$(field games <<<"$many")
speed=$(field game_seconds_per_cpu_second <<<"$many" | awk '{ printf "%.0f", $1 }')
# The same games with every tenth frame drawn offscreen, so that the pictures are decoded and held.
drawn() { shown "$bench/loorush-headless-bench" --drawn 10 --policy mixed --stages "$1" --seed 1; }
drawn_one=$(drawn 6)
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
background=$(shown bash "$work/background.sh" "$loorush" "$work/background-data")

menu_ours=$(side main_menu ours) menu_gl=$(side main_menu gl) menu_peer=$(side main_menu peer)
win_ours=$(side hand_wash_win ours) win_gl=$(side hand_wash_win gl) win_peer=$(side hand_wash_win peer)
start_ours=$(field first_frame_ms_median <<<"$startup") start_peer=$(field first_frame_ms_median <<<"$startup_peer")
cat <<TABLE

== Figures (machine: $machine; load average $load_before before, $(load) after)
| Figure | Moment | Loo Rush | LÖVE peer | Ratio | Goal |
|---|---|---|---|---|---|
| CPU per frame, window, all threads | main menu | $menu_ours ms ($(renderer main_menu ours)) | $menu_peer ms | $(ratio "$menu_ours" "$menu_peer") | ≤ 0.3 |
| CPU per frame, window, all threads | hand-washing win | $win_ours ms ($(renderer hand_wash_win ours)) | $win_peer ms | $(ratio "$win_ours" "$win_peer") | ≤ 0.3 |
| CPU per frame, window, --renderer gl | main menu | $menu_gl ms ($(renderer main_menu gl)) | $menu_peer ms | $(ratio "$menu_gl" "$menu_peer") | — |
| CPU per frame, window, --renderer gl | hand-washing win | $win_gl ms ($(renderer hand_wash_win gl)) | $win_peer ms | $(ratio "$win_gl" "$win_peer") | — |
| Start-up to the first frame, as launched (median, min–max) | main menu | $(spread "$startup") | $(spread "$startup_peer") | $(ratio "$start_ours" "$start_peer") | ≤ 0.5, < 150 ms |
| Start-up to the first frame, --renderer gl | main menu | $(spread "$startup_gl") | | | — |
| Start-up floor: bare SDL window, one frame | GL renderer / software surface | $(spread "$floor_gl") / $(spread "$floor_software") | | | — |
| Pictures decoded before the first frame | main menu | $(field pictures_decoded <<<"$startup"), twice: $(field pictures_decoded_twice <<<"$startup") | | | only what is shown, once |
| Frame render, software canvas offscreen | hand-washing win | $(frame_time frame_render/hand_wash_win) ms | | | ≤ 3 ms |
| Frame render, software canvas offscreen | main menu | $(frame_time frame_render/main_menu) ms | | | — |
| Frame render, software canvas offscreen | doors sliding | $(frame_time frame_render/doors_sliding) ms | | | — |
| Frame update | hand-washing win | $(frame_time frame_update/hand_wash_win) µs | | | ≤ 200 µs |
| Frame update | main menu | $(frame_time frame_update/main_menu) µs | | | ≤ 200 µs |
| Frame update | doors sliding | $(frame_time frame_update/doors_sliding) µs | | | ≤ 200 µs |
| Peak memory, bot (headless) | $games games / 1 game | $(field peak_rss_mib <<<"$many" | one_decimal) / $(field peak_rss_mib <<<"$one" | one_decimal) MiB | | | ≤ 100 MiB, no growth |
| Peak memory, bot, drawn offscreen | $(field games <<<"$drawn_many") games / $(field games <<<"$drawn_one") game | $(field peak_rss_mib <<<"$drawn_many" | one_decimal) / $(field peak_rss_mib <<<"$drawn_one" | one_decimal) MiB | | | ≤ 100 MiB |
| Headless speed, bot | $games games | $speed game s per CPU s | | | — |
| CPU in the foreground | main menu, window | $(field foreground_cpu_percent <<<"$background") % of a core | | | — |
| CPU in the background | main menu, window | $(field background_cpu_percent <<<"$background") % of a core | | | 0 |
TABLE
