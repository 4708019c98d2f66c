// SPDX-License-Identifier: GPL-3.0-or-later
// GreyLevel.h - the grey level (luminance) of a pixel, as every routine that
// measures one does: green weighs 0.3, red 0.59 and blue 0.11, written as
// single-precision values and widened to double; the weighted sum is
// truncated, so white gives 254. ExactLuminance.h gives the same number in
// integer arithmetic for the fast forms.
#pragma once

#include <cstdint>

inline constexpr double kGreyGreen = 0.3f;
inline constexpr double kGreyRed = 0.59f;
inline constexpr double kGreyBlue = 0.11f;

// The pixel as blue, green, red.
inline int32_t GreyLevelOf(const uint8_t *blueGreenRed) {
    return static_cast<int32_t>(kGreyGreen * blueGreenRed[1] + kGreyRed * blueGreenRed[2] +
                                kGreyBlue * blueGreenRed[0]);
}
