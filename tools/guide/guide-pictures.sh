#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the user guide's pictures with the command-line tool, so that they
# always show what this build does: the sample photo as it is, each quick
# effect, each plug-in of the program folder at the setting its window
# opens with, and Fade Effects halfway back from Blur.
#   guide-pictures.sh VELMORA_CLI SAMPLE_PHOTO OUTPUT_FOLDER
# Each picture is OUTPUT_FOLDER/<name>.jpg, the name's spaces as dashes.
set -eu
cli=$1 sample=$2 out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Faded all the way to itself: the sample as it is, written as JPEG.
"$cli" fade --factor 1 "$sample" "$sample" "$out/before.jpg"
for effect in enhance age darken brighten; do
  "$cli" quick "$effect" "$sample" "$out/$effect.jpg"
done

"$cli" list | while IFS="$(printf '\t')" read -r caption category path parameter; do
  "$cli" apply "$path" "$sample" "$out/$(echo "$caption" | tr ' ' '-').jpg"
done

"$cli" apply Blur "$sample" "$work/blurred.png"
"$cli" fade --factor 0.5 "$work/blurred.png" "$sample" "$out/fade.jpg"
touch "$out/made"
