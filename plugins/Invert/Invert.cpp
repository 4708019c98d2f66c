// SPDX-License-Identifier: GPL-3.0-or-later
// Invert: every channel v of the rectangle becomes 255 - v. No setting.
#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *,
                                         int32_t) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    InvertRegion(region);
    return 0;
}
