#!/usr/bin/env bash
# Whole-process comparison with libvips on a 24-megapixel JPEG, saved as
# JPEG at quality 92: `velmora-cli apply Invert` against `vips invert`
# (goal: at most 0.8 times its time) and `velmora-cli apply Sharpen`
# against `vips sharpen` (goal: at most 1.0 times), and the peak memory of
# each velmora-cli run (goal: at most 2 picture sizes plus 30 MB). Times
# are the best of three runs, peak memory the maximum resident size from
# /usr/bin/time -v.
#   VELMORA_BUILD_DIR  the build to time (default: build-bench, as tools/bench.sh makes it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VELMORA_BUILD_DIR:-$top/build-bench}"
cli="$build/Velmora/velmora-cli"
if [ ! -x "$cli" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j2
fi
command -v vips >/dev/null || { echo "vips is missing: run tools/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 6000 x 4000 from the coffee photo of the test data.
vips resize "$top/tests/data/coffee.png" "$work/photo.jpg[Q=92]" 10
width=6000 height=4000
picture_mb=$(( width * height * 3 / 1000000 ))

# Prints the best elapsed seconds of three runs and the largest peak
# resident size in MB, of the command given.
measure() {
  local best="" peak=0
  for _ in 1 2 3; do
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || { cat "$work/err.txt" >&2; return 1; }
    local elapsed rss
    elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,p,":"); s=0; for(i=1;i<=n;i++) s=s*60+p[i]; print s}' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ {print int($2/1024)}' "$work/time.txt")
    if [ -z "$best" ] || awk "BEGIN{exit !($elapsed < $best)}"; then best=$elapsed; fi
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  echo "$best $peak"
}

row() {  # name ours theirs goal peak
  local ratio verdict mem_goal=$(( 2 * picture_mb + 30 ))
  ratio=$(awk "BEGIN{printf \"%.2f\", $2 / $3}")
  verdict=$(awk "BEGIN{print ($ratio <= $4) ? \"\" : \"MISSED\"}")
  printf '%-26s %8.2f s  vips %6.2f s  ratio %5s  goal %4s %-6s peak %4d MB (goal %d) %s\n' \
    "$1" "$2" "$3" "$ratio" "$4" "$verdict" "$5" "$mem_goal" "$( [ "$5" -le "$mem_goal" ] || echo MISSED)"
}

read -r invert_s invert_mb < <(measure "$cli" apply Invert "$work/photo.jpg" "$work/out.jpg")
read -r vips_invert_s _ < <(measure vips invert "$work/photo.jpg" "$work/vips.jpg[Q=92]")
read -r sharpen_s sharpen_mb < <(measure "$cli" apply Sharpen "$work/photo.jpg" "$work/out.jpg")
read -r vips_sharpen_s _ < <(measure vips sharpen "$work/photo.jpg" "$work/vips.jpg[Q=92]")

echo "24-megapixel JPEG to JPEG at quality 92 ($width x $height, one picture is $picture_mb MB)"
row "velmora-cli apply Invert" "$invert_s" "$vips_invert_s" 0.8 "$invert_mb"
row "velmora-cli apply Sharpen" "$sharpen_s" "$vips_sharpen_s" 1.0 "$sharpen_mb"
