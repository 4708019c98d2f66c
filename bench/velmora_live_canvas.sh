#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the live canvas of the effect windows in the real program under
# Xvfb: a 24-megapixel JPEG is opened, Filters > Blur > Blur chosen, and the
# setting stepped with the keys, one step at a time and then in a quick
# series. The program's latency trace gives, for each setting the canvas
# showed, the time from the setting being asked for to the end of the
# repaint that shows it, and the effect's own part of that.
# Goal, for each setting moved to: at most the effect's own time plus
# 50 ms. The start setting, shown as the window opens, is reported apart:
# it also pays for the canvas's first copy of the photo.
# Run from anywhere:  bench/velmora_live_canvas.sh [PROGRAM_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program_folder=$(cd "${1:-$here/build/Velmora}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program_folder"
fi
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

wait_for_window() {  # title
  for _ in $(seq 1 1500); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.02
  done
  return 1
}

convert "$here/tests/data/coffee.png" -resize '6000x4000!' -quality 90 "$work/big.jpg"
VELMORA_LATENCY_TRACE=1 "$program_folder/Velmora" "$work/big.jpg" >/dev/null 2>"$work/trace" &
splash=$(wait_for_window '^Splash Screen$')
xdotool mousemove --window "$splash" 10 10 click 1
window=$(wait_for_window '^Velmora$')
sleep 2
eval "$(xdotool getwindowgeometry --shell "$window")"

# Filters, down to the fourth category (Blur), into it, its second entry.
xdotool mousemove $((X + 100)) $((Y + 9)) click 1
sleep 0.7
xdotool key Down Down Down Down Down
sleep 0.3
xdotool key Right
sleep 0.5
xdotool key Down Return
wait_for_window '^Blur$' >/dev/null
sleep 2
# One step at a time, each given time to show.
for key in Left Left Left Next Next Left Left Next Home End; do
  xdotool key "$key"
  sleep 1.5
done
# A quick series: the canvas keeps up and ends on the last setting.
for _ in 1 2 3; do
  xdotool key Left Left Left Left Left
  sleep 1.5
done
xdotool key Escape
sleep 0.5

# "live canvas: TOTAL ms, effect EFFECT ms", one line a setting shown.
# The first is the start setting, shown as the window opens; the goal is
# for the settings the keys moved to.
grep '^live canvas:' "$work/trace" | tr -d ',' | awk '{print $3, $6}' >"$work/all" || true
if [ ! -s "$work/all" ]; then
  echo "live canvas: no setting was shown (did the Blur window open?)"
  exit 1
fi
head -1 "$work/all" >"$work/opening"
tail -n +2 "$work/all" >"$work/shown"
shown=$(wc -l <"$work/shown")
awk '{printf "live canvas (Blur, 24 MP), the start setting as the window opens: %.1f ms, effect %.1f ms\n", $1, $2}' \
  "$work/opening"
if [ "$shown" -eq 0 ]; then
  echo "live canvas: no setting moved by the keys was shown"
  exit 1
fi
median=$(sort -n "$work/shown" | awk -v n="$shown" 'NR == int((n + 1) / 2) {print $1}')
awk -v n="$shown" -v median="$median" '
  { over = $1 - $2; if (over > worst) worst = over; if ($1 > slowest) slowest = $1; if (over > 50) missed++ }
  END {
    printf "live canvas (Blur, 24 MP): %d settings moved to and shown, median %.1f ms, slowest %.1f ms; ", n, median, slowest
    printf "at most %.1f ms beyond the effect itself (goal at most 50 ms)%s\n", worst, (missed ? " MISSED " missed " times" : "")
  }' "$work/shown"
sed 's/^/  total and effect ms: /' "$work/shown"
