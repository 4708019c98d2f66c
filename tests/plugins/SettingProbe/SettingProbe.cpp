// SPDX-License-Identifier: GPL-3.0-or-later
// A test plug-in that shows what the host passed: the top-left pixel of the
// rectangle receives the count (blue), and params[0] as four bytes go into
// the next pixels' blue channels. It names one parameter, "Amount".
#include <cstring>

#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return index == 0 ? "Amount" : nullptr; }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                                         int32_t height, int32_t stride, const int32_t *params, int32_t count) {
    if (x1 < x0 + 5 || y1 <= y0) return 0;
    pixels[PixelOffset(x0, y0, height, stride)] = static_cast<uint8_t>(count);
    uint8_t value[4] = {0xEE, 0xEE, 0xEE, 0xEE};  // no array at all
    if (params) std::memcpy(value, params, sizeof value);
    for (uint32_t i = 0; i < 4; ++i) pixels[PixelOffset(x0 + 1 + i, y0, height, stride)] = value[i];
    return 0;
}
