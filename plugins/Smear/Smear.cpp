// SPDX-License-Identifier: GPL-3.0-or-later
// Smear: drags colour down the picture. Each column is walked from top to
// bottom with a running colour that follows the picture only partly
// (follow = 1 - Amount / 102), so every pixel keeps a trail of the colours
// above it.
#include <algorithm>

#include "Effects.h"
#include "SmearRegion.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

// Formed in double and rounded to single precision once: rounding the
// product on its own first gives other values for many Amounts.
float FollowFor(int32_t amount) {
    return static_cast<float>(1.0 - static_cast<double>(amount) * static_cast<double>(1.0f / 102.0f));
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    SmearRegion(region, FollowFor(std::max(1, SettingOf(params, count))));
    return 0;
}
