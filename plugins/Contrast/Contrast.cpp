// SPDX-License-Identifier: GPL-3.0-or-later
// Contrast: moves every channel away from or towards 128. Amount 50 keeps
// the picture, 0 makes it flat grey, 100 doubles every distance from 128.
#include <algorithm>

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
    const int32_t amount = std::max(0, SettingOf(params, count));
    const float factor = static_cast<float>(static_cast<double>(amount) * static_cast<double>(0.02f));
    ContrastRegion(region, factor);
    return 0;
}
