// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuickEffects.h"

// Weights the three colour bytes in double precision, adds them up and drops the fraction.
int32_t LuminanceOf(const uint8_t *blueGreenRed) {
    const double sum = static_cast<double>(0.3f) * blueGreenRed[1] + static_cast<double>(0.59f) * blueGreenRed[2] +
                       static_cast<double>(0.11f) * blueGreenRed[0];
    return static_cast<int32_t>(sum);
}
