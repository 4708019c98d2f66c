// SPDX-License-Identifier: GPL-3.0-or-later
// Soften: the mean of the picture and a copy blurred Amount / 5 times (at
// least once), rounded down.
#include <algorithm>

#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {
const char *const kParameterNames[] = {"Amount"};
}

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t passes = std::max(1, SettingOf(params, count) / 5);
    PictureCopy blurred(pixels, height, stride);
    PictureCopy scratch(height, stride);
    if (!blurred.Ok() || !scratch.Ok()) return 0;
    for (int32_t pass = 0; pass < passes; ++pass) NeighbourBlurUsing(RegionIn(blurred.Data(), region), scratch.Data());
    // o + (b - o) * 0.5, truncated: the floor of the mean.
    BlendRegions(region, blurred.Data(), 0.5f);
    return 0;
}
