#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the real program under Xvfb:
#  1. the processor time an idle Velmora with a photo open uses over 10 s
#     (goal: at most 0.5 % of one core) and how often its threads wake
#     (context switches, goal: at most 10 a second);
#  2. the time from start to a 24-megapixel JPEG shown in the window, with
#     the splash closed by a click as soon as it is up, and in total.
# Run from anywhere:  bench/velmora_idle_and_start.sh [PROGRAM_FOLDER]
# (inside xvfb-run it uses the display it is given).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program_folder=$(cd "${1:-$here/build/Velmora}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program_folder"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

wait_for_window() {  # title
  for _ in $(seq 1 600); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.01
  done
  return 1
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Every switch of every thread: each wake-up costs at least one.
wake_ups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }

# 1. Idle processor time.
cp "$here/tests/data/coffee.png" "$work/photo.png"
"$program_folder/Velmora" "$work/photo.png" >/dev/null 2>&1 &
pid=$!
wait_for_window '^Velmora$' >/dev/null
sleep 3
before=$(cpu_ticks $pid) woken_before=$(wake_ups $pid)
sleep 10
after=$(cpu_ticks $pid) woken_after=$(wake_ups $pid)
ticks_per_second=$(getconf CLK_TCK)
# (A comparison inside printf's arguments is in parentheses: bare, awk
# reads ">" as sending the output to a file.)
echo "idle: $(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN {p = t / hz * 10; printf "%.2f s of processor time in 10 s (%.2f %%; goal at most 0.5 %%)%s", t / hz, p, (p > 0.5 ? " MISSED" : "")}')"
echo "idle: $(awk -v w=$((woken_after - woken_before)) 'BEGIN {printf "%.1f wake-ups a second (goal at most 10)%s", w / 10, (w / 10 > 10 ? " MISSED" : "")}')"
kill $pid; wait $pid 2>/dev/null || true

# 2. Start to photo shown, 6000 x 4000 JPEG.
convert "$here/tests/data/coffee.png" -resize '6000x4000!' -quality 90 "$work/big.jpg"
start=$(date +%s.%N)
"$program_folder/Velmora" "$work/big.jpg" >/dev/null 2>&1 &
pid=$!
splash=$(wait_for_window '^Splash Screen$')
xdotool mousemove --window "$splash" 10 10 click 1
splash_closed=$(date +%s.%N)
window=$(wait_for_window '^Velmora$')
# Shown once the middle of the photo area is neither the white background
# nor the black of a window not yet painted.
while :; do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  colour=$(import -window root -crop "1x1+$((X + 460))+$((Y + 300))" -depth 8 txt:- 2>/dev/null | awk 'NR == 2 {print $3}')
  case "$colour" in "" | "#FFFFFF" | "#000000") ;; *) break ;; esac
  sleep 0.05
done
shown=$(date +%s.%N)
awk -v a="$start" -v b="$splash_closed" -v c="$shown" \
  'BEGIN {printf "24-megapixel JPEG: shown %.2f s after start (%.2f s after the splash was clicked away)\n", c - a, c - b}'
kill $pid; wait $pid 2>/dev/null || true
