// SPDX-License-Identifier: GPL-3.0-or-later
// The plug-ins' random generator and the noise routine drawn from it.
#include "Effects.h"
#include "NoiseRows.h"
#include "RandomJump.h"

namespace {
// One state per loaded plug-in and per thread. A trivially destructible
// thread_local keeps the library unloadable, so every load starts at 1.
thread_local uint32_t randomState = 1;
}  // namespace

int32_t NextRandom() { return NextRandomOf(randomState); }

uint32_t RandomState() { return randomState; }

void SetRandomState(uint32_t state) { randomState = state; }

// Order matters: one number is drawn per pixel, column by column. The rows
// are walked in memory order all the same, each pixel's number reached by
// a jump of the generator, and the generator is left where the column walk
// leaves it.
void NoiseRegion(const PixelRegion &region, int32_t amplitude) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return;
    AddNoiseToRows(region, amplitude, randomState);
    const uint64_t draws = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
    randomState = JumpState(JumpOfSteps(draws), randomState);
}

int32_t NoiseStrength(int32_t amount) {
    const double strength = static_cast<double>(amount) * static_cast<double>(2.25f);
    if (strength < 1.0) return 1;
    if (strength >= 2147483647.0) return 2147483647;
    return static_cast<int32_t>(strength);
}
