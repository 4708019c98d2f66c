// SPDX-License-Identifier: GPL-3.0-or-later
// Blur: Amount / 4 passes of the neighbour blur (at least one).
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
    const int32_t passes = std::max(1, SettingOf(params, count) / 4);
    // One scratch buffer serves every pass, so a shortage of memory leaves
    // the picture untouched instead of half blurred.
    PictureCopy scratch(height, stride);
    if (!scratch.Ok()) return 0;
    for (int32_t pass = 0; pass < passes; ++pass) NeighbourBlurUsing(region, scratch.Data());
    return 0;
}
