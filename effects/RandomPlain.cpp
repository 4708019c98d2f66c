// SPDX-License-Identifier: GPL-3.0-or-later
// The plain noise routine: one number drawn per pixel, column by column.
#include "Effects.h"

void NoiseRegionPlain(const PixelRegion &region, int32_t amplitude) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const int32_t r = NextRandom() % amplitude;
            const int32_t delta = 2 * r - amplitude;
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + delta);
        }
}
