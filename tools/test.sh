#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmora and runs the whole test suite.
#   VELMORA_BUILD_DIR  build folder (default: build)
#   VELMORA_SANITIZE   ON for an AddressSanitizer + UBSan build
#   VELMORA_WERROR     ON to treat warnings as errors
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
build="${VELMORA_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja \
  -DVELMORA_SANITIZE="${VELMORA_SANITIZE:-OFF}" -DVELMORA_WERROR="${VELMORA_WERROR:-OFF}" >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Memory that the font and photo libraries keep for the whole run is not a
# leak of ours.
export LSAN_OPTIONS="suppressions=$PWD/tools/leak-suppressions.txt:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
