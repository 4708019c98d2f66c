#!/usr/bin/env bash
# Builds Velmora and starts it, with a photo if one is given (a sample
# photo otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
photo="${1:-$PWD/tests/data/coffee.png}"
if [ -x build/Velmora/Velmora ]; then
  exec build/Velmora/Velmora "$photo"
fi
# Until the window exists: the command-line tool on the sample photo.
build/Velmora/velmora-cli apply build/Velmora/Filters/Adjust/Invert.DLL "$photo" build/inverted.png
echo "Wrote build/inverted.png"
