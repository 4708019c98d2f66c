#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the speed suite in Release (build-bench) and runs it; any
# arguments go to Google Benchmark (e.g. --benchmark_filter=Region).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build-bench" -j2 --target velmora_bench
exec "$top/build-bench/bench/velmora_bench" "$@"
