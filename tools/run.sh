#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmora and starts it with a photo: the one given, or a sample.
set -euo pipefail
photo=""
[ $# -gt 0 ] && photo=$(realpath -- "$1")
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
exec build/Velmora/Velmora "${photo:-$PWD/tests/data/coffee.png}"
