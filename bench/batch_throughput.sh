#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput of velmora-cli batch at 1 and 2 jobs: photos per second over
# COPIES copies of a sample photo, each through a chain of plug-ins and
# quick steps, and the ratio 2 jobs / 1 job (goal: at least 1.8 on two
# free cores). Everything runs on the first two processors this script may
# use, the batch's parent process included, so that a machine with more
# cores measures what a two-core one would. Each is run ROUNDS times, 1 and
# 2 jobs taking turns, and the best round counts. Judge the ratio only on a
# quiet machine. Each round also times a busy loop (awk, no memory to speak
# of) alone on each of the two processors: on a shared virtual machine one
# of them is at times much slower than the other, and one job's rate then
# depends on the processor it happens to run on. The rounds are printed one
# by one, then the best of each.
#
#   bench/batch_throughput.sh [PROGRAM-FOLDER] [PHOTO] [COPIES] [ROUNDS]
#
# PROGRAM-FOLDER defaults to build/Velmora (made by tools/test.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$top/build/Velmora}
photo=${2:-$top/tests/data/chelsea.png}
copies=${3:-40}
rounds=${4:-3}
# The first two processors of this process's affinity list ("0-3,8" style).
processors=$(awk '/^Cpus_allowed_list:/ {
  n = split($2, parts, ",")
  for (i = 1; i <= n && found < 2; i++) {
    if (split(parts[i], range, "-") == 1) range[2] = range[1]
    for (c = range[1]; c <= range[2] && found < 2; c++) list[++found] = c
  }
  if (found == 2) print list[1], list[2]
}' /proc/self/status)
if [ -z "$processors" ]; then
  echo "batch_throughput.sh: needs two processors to compare 1 and 2 jobs" >&2
  exit 1
fi
read -r first_processor second_processor <<<"$processors"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
extension=${photo##*.}
for ((i = 0; i < copies; i++)); do cp "$photo" "$work/in/photo$i.$extension"; done
steps=(--step Contrast=60 --step Sharpen --step Noise=30 --step quick:age --step Soften --step fade:0.7)

rate() {  # jobs -> photos per second
  local start end
  rm -rf "$work/out"
  # What the copies and the last run left for the disk is not this run's work.
  sync
  start=$(date +%s.%N)
  taskset -c "$first_processor,$second_processor" \
    "$program/velmora-cli" batch "${steps[@]}" --jobs "$1" --out "$work/out" "$work/in"
  end=$(date +%s.%N)
  awk -v n="$copies" -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", n / (b - a) }'
}

speed() {  # processor -> loops per second, a busy loop alone on it
  local start end
  start=$(date +%s.%N)
  taskset -c "$1" awk 'BEGIN { for (i = 0; i < 2e7; i++) x += i }'
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", 1 / (b - a) }'
}

best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'; }
one=0 two=0
for ((round = 1; round <= rounds; round++)); do
  a=$(rate 1) b=$(rate 2) first=$(speed "$first_processor") second=$(speed "$second_processor")
  awk -v r="$round" -v a="$a" -v b="$b" -v p="$first" -v q="$second" \
    -v pn="$first_processor" -v qn="$second_processor" 'BEGIN {
    printf "round %d: 1 job %.2f/s, 2 jobs %.2f/s, ratio %.2f; a busy loop alone on processor %d: %.2f/s, on %d: %.2f/s\n",
      r, a, b, b / a, pn, p, qn, q
  }'
  one=$(best "$one" "$a")
  two=$(best "$two" "$b")
done
awk -v one="$one" -v two="$two" -v label="batch, $copies x $(basename "$photo")" 'BEGIN {
  ratio = two / one
  printf "%-28s %8s\n%-28s %8.2f\n%-28s %8.2f\n", label, "photos/s", "1 job", one, "2 jobs", two
  printf "%-28s %8.2f  (goal >= 1.80%s)\n", "ratio 2 jobs / 1 job", ratio, ratio < 1.8 ? ", MISSED" : ""
}'
