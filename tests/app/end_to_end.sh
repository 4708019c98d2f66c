#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of the real program in a real X window (run under
# xvfb-run): Velmora opens a copy of a sample photo given by a relative
# path, Brighten and then Save are clicked with xdotool, and the file on
# disk must then hold exactly what `velmora-cli quick brighten` makes of the
# original. Then Sharpen is applied through the Filters menu and saved, and
# the file must equal `velmora-cli apply Sharpen` of the brightened photo.
# Fast taps on Brighten and on Zoom out, Undo and Redo, Actual Size and
# panning, and the question on Exit follow. Screenshots of the window are kept in the artefact folder.
#   end_to_end.sh PROGRAM_FOLDER TEST_DATA_FOLDER ARTEFACT_FOLDER
set -euo pipefail
program_folder=$(cd "$1" && pwd) data_folder=$(cd "$2" && pwd) artefacts=$3

for tool in xdotool import compare convert cmp; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
mkdir -p "$artefacts"
work=$(mktemp -d)
velmora_pid=
finish() {
  [ -n "$velmora_pid" ] && kill "$velmora_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

cp "$data_folder/coffee.png" "$work/original.png"
cp "$work/original.png" "$work/photo.png"
(cd "$work" && exec "$program_folder/Velmora" photo.png) >"$artefacts/velmora.log" 2>&1 &
velmora_pid=$!

window=
for _ in $(seq 1 200); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the main window did not appear"; exit 1; }
sleep 1.5  # the photo is opened once the window is up

# The client area's corner, found from where the Brighten button's face
# is drawn (at (70, 248) of the client area), whatever the menu bar's height.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root "$work/before.png"
convert "$work/before.png" -crop "130x${HEIGHT}+${X}+${Y}" +repage "$work/panel.png"
found=$(compare -metric AE -subimage-search "$work/panel.png" "$program_folder/WorkData/brighten0.bmp" null: 2>&1 || true)
offset=${found#*@ }
client_x=$((X + ${offset%,*} - 70))
client_y=$((Y + ${offset#*,} - 248))
echo "client area at $client_x,$client_y"

# A click as the polling loop sees it: hover, press, release, with pauses.
click_at() {
  xdotool mousemove "$(($client_x + $1))" "$(($client_y + $2))"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
}
click_at $((70 + 15)) $((248 + 15))  # Brighten
click_at $((26 + 20)) $((502 + 10))  # Save
import -window root "$artefacts/end-to-end.png"

if ! "$program_folder/velmora-cli" --help 2>&1 | grep -q 'quick '; then
  echo "velmora-cli has no quick command yet: comparison skipped"
  cmp -s "$work/photo.png" "$work/original.png" && { echo "FAIL: the photo was not saved"; exit 1; }
  exit 0
fi
# Waits until the photo on disk equals the expected file.
expect_saved() {
  for _ in $(seq 1 50); do
    cmp -s "$work/photo.png" "$1" && { echo "PASS: $2"; return 0; }
    sleep 0.1
  done
  echo "FAIL: the saved photo differs from $2"
  exit 1
}
"$program_folder/velmora-cli" quick brighten "$work/original.png" "$work/expected.png"
expect_saved "$work/expected.png" "velmora-cli quick brighten"

# A plug-in through the Filters menu: Filters, down to the fifth category
# (Sharpen, whose only plug-in is Sharpen), into its submenu, Return; then
# Save. The menu bar runs along the top of the window.
xdotool mousemove $((X + 100)) $((Y + 9)) click 1
sleep 0.7
xdotool key Down Down Down Down Down Down
sleep 0.3
xdotool key Right
sleep 0.5
xdotool key Return
sleep 1.5
click_at $((26 + 20)) $((502 + 10))  # Save
import -window root "$artefacts/end-to-end-filter.png"
"$program_folder/velmora-cli" apply Sharpen "$work/expected.png" "$work/expected-sharpened.png"
expect_saved "$work/expected-sharpened.png" "velmora-cli apply Sharpen after the Filters menu"

# Six fast clicks on Brighten, each press and release a few milliseconds
# apart, as a touchpad taps: six steps. Then Ctrl+Z twice and Ctrl+Y once
# leave five, which Save writes.
click_at $((70 + 15)) $((248 + 15))  # focus the window with one more Brighten
xdotool mousemove "$(($client_x + 70 + 15))" "$(($client_y + 248 + 15))"
for _ in 1 2 3 4 5 6; do
  xdotool mousedown 1 mouseup 1
  sleep 0.05
done
sleep 0.5
xdotool key ctrl+z
sleep 0.3
xdotool key ctrl+z
sleep 0.3
xdotool key ctrl+y
sleep 0.5
click_at $((26 + 20)) $((502 + 10))  # Save
import -window root "$artefacts/end-to-end-taps.png"
cp "$work/expected-sharpened.png" "$work/expected-taps.png"
for _ in 1 2 3 4 5 6; do  # one click and five of the six taps
  "$program_folder/velmora-cli" quick brighten "$work/expected-taps.png" "$work/expected-taps.png"
done
expect_saved "$work/expected-taps.png" "six taps on Brighten, two undone, one redone"

# Six fast taps on Zoom out: six zoom steps, the photo shown at 0.4 of
# its size. The photo's width is measured in a screenshot of the view
# (inside its frame), from where the white background ends.
shown_width() {
  import -window root "$work/view.png"
  local left=$((client_x + 135)) top=$((client_y + 15))
  convert "$work/view.png" -crop "$((X + WIDTH - 15 - left))x$((Y + HEIGHT - 40 - top))+$left+$top" +repage \
    -fuzz 5% -trim -format '%w' info:
}
before=$(shown_width)
xdotool mousemove "$(($client_x + 21 + 10))" "$(($client_y + 387 + 10))"
sleep 0.2
for _ in 1 2 3 4 5 6; do
  xdotool mousedown 1 mouseup 1
  sleep 0.05
done
sleep 0.5
after=$(shown_width)
import -window root "$artefacts/end-to-end-zoom.png"
expected=$((before * 4 / 10))
if [ $((after - expected)) -gt 2 ] || [ $((expected - after)) -gt 2 ]; then
  echo "FAIL: after six taps on Zoom out the photo is $after pixels wide, not about $expected (from $before)"
  exit 1
fi
echo "PASS: six taps on Zoom out, $before to $after pixels wide"

# Actual size (Ctrl+1): the 600 x 400 photo is shown pixel for pixel in the
# 560-pixel-wide room, its middle 560 columns (from column 20); dragging
# with the middle button 60 pixels to the right shows its first columns
# (the pan stops at the photo's left edge), and the wheel pans no further.
# The photo on screen is compared with the saved photo cut the same way.
shown_matches() {  # first column of the photo shown
  import -window root "$work/view.png"
  local client_height=$((Y + HEIGHT - client_y))
  local top=$(((client_height - 50 - 400) / 2 + 20))
  convert "$work/view.png" -crop "560x400+$((client_x + 180))+$((client_y + top))" +repage "$work/shown.png"
  convert "$work/expected-taps.png" -crop "560x400+$1+0" +repage "$work/wanted.png"
  [ "$(compare -metric AE "$work/shown.png" "$work/wanted.png" null: 2>&1)" = 0 ]
}
xdotool key ctrl+1
sleep 0.5
shown_matches 20 || { echo "FAIL: Actual Size does not show the photo's middle pixel for pixel"; exit 1; }
import -window root "$artefacts/end-to-end-actual-size.png"
echo "PASS: Actual Size shows the photo pixel for pixel"
xdotool mousemove "$((client_x + 400))" "$((client_y + 250))" mousedown 2
sleep 0.2
xdotool mousemove "$((client_x + 430))" "$((client_y + 250))"
sleep 0.1
xdotool mousemove "$((client_x + 460))" "$((client_y + 250))" mouseup 2
sleep 0.5
shown_matches 0 || { echo "FAIL: dragging with the middle button did not pan to the photo's left edge"; exit 1; }
echo "PASS: a middle-button drag pans"
xdotool click 6  # the wheel to the left: already at the edge
sleep 0.3
shown_matches 0 || { echo "FAIL: the wheel panned past the photo's edge"; exit 1; }
xdotool keydown shift click 5 keyup shift  # Shift+wheel down pans to the right
sleep 0.5
shown_matches 40 || { echo "FAIL: Shift+wheel did not pan to the photo's right edge"; exit 1; }
import -window root "$artefacts/end-to-end-panned.png"
echo "PASS: the wheel pans and stops at the edges"
xdotool key ctrl+0
sleep 0.3

# Exit with an unsaved change: the question comes; Escape cancels it and
# the program stays; Exit again and Return saves and ends it.
click_at $((70 + 15)) $((248 + 15))  # Brighten
"$program_folder/velmora-cli" quick brighten "$work/expected-taps.png" "$work/expected-exit.png"
ask_exit() {
  xdotool key alt+f
  sleep 0.5
  xdotool key x
  for _ in $(seq 1 50); do
    prompt=$(xdotool search --onlyvisible --name '^Unsaved Changes$' 2>/dev/null | head -1 || true)
    [ -n "$prompt" ] && return 0
    sleep 0.1
  done
  echo "FAIL: Exit with unsaved changes asked nothing"
  exit 1
}
ask_exit
import -window root "$artefacts/end-to-end-prompt.png"
xdotool key Escape
sleep 0.5
kill -0 "$velmora_pid" 2>/dev/null || { echo "FAIL: Cancel ended the program"; exit 1; }
cmp -s "$work/photo.png" "$work/expected-taps.png" || { echo "FAIL: Cancel wrote the photo"; exit 1; }
echo "PASS: Cancel kept the program and the file"
ask_exit
xdotool key Return
for _ in $(seq 1 50); do
  kill -0 "$velmora_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$velmora_pid" 2>/dev/null && { echo "FAIL: Save in the question did not end the program"; exit 1; }
velmora_pid=
expect_saved "$work/expected-exit.png" "Save on Exit wrote the change and ended the program"
