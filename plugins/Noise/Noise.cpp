// SPDX-License-Identifier: GPL-3.0-or-later
// Noise: adds random grain of Amount * 2.25 levels (at least 1) to the
// picture, the same shift on all three channels of a pixel.
#include "Effects.h"
#include "VelmoraFilter.h"

namespace {
const char *const kParameterNames[] = {"Amount"};
}

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    NoiseRegion(region, NoiseStrength(SettingOf(params, count)));
    return 0;
}
