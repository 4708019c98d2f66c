// SPDX-License-Identifier: GPL-3.0-or-later
// The plain noise routine: one number drawn per pixel, column by column.
#include "Effects.h"
#include "PlainRoutines.h"

void NoiseRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                      int32_t stride, int32_t amplitude) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const int32_t r = NextRandom() % amplitude;
            const int32_t delta = 2 * r - amplitude;
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + delta);
        }
}
