// SPDX-License-Identifier: GPL-3.0-or-later
// BlurMix.h - the blur's mix of a channel c towards a neighbour n, in
// integers. The defining form is (n - c) * 0.2f + c in double, truncated;
// with d = n - c in -255..255 it equals c + floor(d * 13108 / 65536).
// Both 0.2f and 13108 / 65536 lie a little above 0.2 (by 3e-9 and 1.2e-5),
// too little to reach the next whole number for any |d| <= 255 that is not
// a multiple of 5, and for a multiple of 5 both land just above d / 5, so a
// negative d truncates one lower in both. The unit tests check all pairs.
#pragma once

#include <cstdint>

constexpr int32_t kBlurMixMultiplier = 13108;

inline int32_t MixChannel(int32_t c, int32_t n) { return c + (((n - c) * kBlurMixMultiplier) >> 16); }
