#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the real program under Xvfb:
#  1. the processor time an idle Velmora with a photo open uses over 10 s
#     (goal: at most 0.5 % of one core) and how often its threads wake
#     (context switches, goal: at most 10 a second);
#  2. the time from start to a 24-megapixel JPEG shown in the window, with
#     the splash closed by a click as soon as it is up, and in total (from
#     screenshots, and from the program's own trace: the splash closing to
#     the end of the first repaint; goal: the bench's Load JPEG time plus
#     150 ms);
#  3. on that photo, from the program's own latency trace (input event to
#     the end of the repaint that shows the result): a click on Enhance, Age
#     and Brighten (goal: the effect's bench time, at most 7 ms for these
#     three, plus 50 ms, so 57 ms), and zoom and pan steps (goal: 30 ms).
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
  echo "no window named $1 appeared" >&2
  return 1
}

# Ends the program started last; one that has already ended by itself (a
# crash) is reported, so that a section never ends without a word.
stop_program() {
  if kill "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null || true
  else
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    echo "Velmora ended by itself before the end of this step (exit status $status)" >&2
    exit 1
  fi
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
stop_program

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
stop_program

# 3. Latency on the 24-megapixel photo. The program appends its trace lines
# ("latency: <input> <ms> ms") to the file the script marks its steps in.
trace="$work/trace.txt"
: >"$trace"
VELMORA_LATENCY_TRACE=1 "$program_folder/Velmora" "$work/big.jpg" >/dev/null 2>>"$trace" &
pid=$!
splash=$(wait_for_window '^Splash Screen$')
xdotool mousemove --window "$splash" 10 10 click 1
window=$(wait_for_window '^Velmora$')
sleep 3  # the photo decoded and shown
eval "$(xdotool getwindowgeometry --shell "$window")"
# The client area's corner, from where the Brighten button's face is drawn.
import -window root "$work/window.png"
convert "$work/window.png" -crop "130x${HEIGHT}+${X}+${Y}" +repage "$work/panel.png"
found=$(compare -metric AE -subimage-search "$work/panel.png" "$program_folder/WorkData/brighten0.bmp" null: 2>&1 || true)
offset=${found#*@ }
client_x=$((X + ${offset%,*} - 70)) client_y=$((Y + ${offset#*,} - 248))
mark() { echo "mark $1" >>"$trace"; }
click_button() {  # name, x, y in the client area
  xdotool mousemove "$((client_x + $2))" "$((client_y + $3))"
  sleep 0.3
  mark "$1"
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 1.5
}
for run in 1 2 3; do
  click_button enhance $((33 + 30)) $((115 + 30))
  click_button age $((33 + 20)) $((213 + 10))
  click_button brighten $((70 + 15)) $((248 + 15))
done
xdotool mousemove "$((client_x + 460))" "$((client_y + 300))"
sleep 0.3
mark zoom; xdotool key ctrl+1; sleep 1
for step in 1 2 3; do mark zoom; xdotool keydown ctrl click 4 keyup ctrl; sleep 0.7; done
for step in 1 2 3; do mark zoom; xdotool keydown ctrl click 5 keyup ctrl; sleep 0.7; done
for step in 1 2 3 4 5 6; do mark pan; xdotool click 5; sleep 0.5; done
for step in 1 2 3 4 5 6; do mark pan; xdotool keydown shift click 4 keyup shift; sleep 0.5; done
stop_program
# After each mark, the release's latency for a click, the first trace line
# for a zoom or pan step; the slowest of each kind against its goal.
awk '
  /^mark / { kind = $2; taken = 0; next }
  /^latency: / && kind != "" && !taken {
    if (kind ~ /^(enhance|age|brighten)$/ && $2 != "release") next
    ms = $(NF - 1); taken = 1
    n[kind]++; sum[kind] += ms; if (ms > worst[kind]) worst[kind] = ms
  }
  /^latency: splash / && kind == "" { splash = $(NF - 1) }
  END {
    if (splash != "") printf "24-megapixel JPEG: on screen %.1f ms after the splash closed (program trace; goal: Load JPEG + 150 ms)\n", splash
    split("enhance age brighten zoom pan", kinds, " ")
    for (i = 1; i <= 5; i++) {
      k = kinds[i]; goal = (k == "zoom" || k == "pan") ? 30 : 57
      if (!n[k]) { printf "latency, %s: no trace line (goal at most %d ms) MISSED\n", k, goal; continue }
      printf "latency, %s: mean %.1f ms, slowest %.1f ms of %d (goal at most %d ms)%s\n", k, sum[k] / n[k], worst[k], n[k], goal, (worst[k] > goal ? " MISSED" : "")
    }
  }' "$trace"
