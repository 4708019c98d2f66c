// SPDX-License-Identifier: GPL-3.0-or-later
// HostNullProperties (tests only): exports Properties but names no
// parameter, so the host must skip it; its Filter would blacken the
// rectangle.
#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT const char *Properties(int32_t) { return nullptr; }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                                         int32_t height, int32_t stride, const int32_t *, int32_t) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            pixel[0] = pixel[1] = pixel[2] = 0;
        }
    return 0;
}
