// SPDX-License-Identifier: GPL-3.0-or-later
// RandomProbe (tests only): writes the plug-in's random numbers into the
// picture, one per pixel in loop order: low byte in blue, high byte in
// green, red set to 0. Shows whether the generator starts fresh at a load.
#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                                         int32_t height, int32_t stride, const int32_t *, int32_t) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const int32_t value = NextRandom();
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            pixel[0] = static_cast<uint8_t>(value & 0xFF);
            pixel[1] = static_cast<uint8_t>(value >> 8);
            pixel[2] = 0;
        }
    return 0;
}
