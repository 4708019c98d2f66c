#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput of velmora-cli batch at 1 and 2 jobs: photos per second over
# COPIES copies of a sample photo, each through a chain of plug-ins and
# quick steps, and the ratio 2 jobs / 1 job (goal: at least 1.8 on two
# free cores). Each is run ROUNDS times, 1 and 2 jobs taking turns, and the
# best round counts. Judge the ratio only on a quiet machine. The same
# rounds time one and two busy loops (awk, no memory to speak of): the
# machine's own ratio for two busy processes, which bounds the batch's. On
# a shared virtual machine two processors do not always give twice one.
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
  "$program/velmora-cli" batch "${steps[@]}" --jobs "$1" --out "$work/out" "$work/in"
  end=$(date +%s.%N)
  awk -v n="$copies" -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", n / (b - a) }'
}

busy() {  # processes -> loops per second
  local start end
  start=$(date +%s.%N)
  for ((i = 0; i < $1; i++)); do awk 'BEGIN { for (i = 0; i < 2e7; i++) x += i }' & done
  wait
  end=$(date +%s.%N)
  awk -v n="$1" -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", n / (b - a) }'
}

best() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b ? a : b) }'; }
one=0 two=0 busy_one=0 busy_two=0
for ((round = 0; round < rounds; round++)); do
  one=$(best "$one" "$(rate 1)")
  two=$(best "$two" "$(rate 2)")
  busy_one=$(best "$busy_one" "$(busy 1)")
  busy_two=$(best "$busy_two" "$(busy 2)")
done
awk -v one="$one" -v two="$two" -v busy="$(awk -v a="$busy_one" -v b="$busy_two" 'BEGIN { print b / a }')" -v label="batch, $copies x $(basename "$photo")" 'BEGIN {
  ratio = two / one
  printf "%-28s %8s\n%-28s %8.2f\n%-28s %8.2f\n", label, "photos/s", "1 job", one, "2 jobs", two
  printf "%-28s %8.2f  (goal >= 1.80%s)\n", "ratio 2 jobs / 1 job", ratio, ratio < 1.8 ? ", MISSED" : ""
  printf "%-28s %8.2f\n", "machine: 2 busy loops / 1", busy
}'
