// SPDX-License-Identifier: GPL-3.0-or-later
// Pointillism: a grey picture of scattered white dots. After a contrast
// boost every pixel becomes white or its own grey level at random, white
// being likelier the brighter the pixel; the dots are then softened by
// mixing them half and half with a lightly blurred copy.
#include <algorithm>

#include "Effects.h"
#include "PictureCopy.h"
#include "ScatterDots.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 3;

// Amount * 0.01 + 1 formed in double and rounded to single precision once:
// rounding the product on its own first gives other values for many Amounts.
float ContrastFor(int32_t amount) {
    return static_cast<float>(static_cast<double>(amount) * static_cast<double>(0.01f) + 1.0);
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t amount = std::max(1, SettingOf(params, count));
    // Both buffers are taken before the picture is written, so a failure
    // leaves it as it was.
    PictureCopy blurred(height, stride);
    PictureCopy scratch(height, stride);
    if (!blurred.Ok() || !scratch.Ok()) return 0;
    ContrastRegion(region, ContrastFor(amount));
    ScatterDots(region);
    blurred.Refresh(pixels);
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurUsing(RegionIn(blurred.Data(), region), scratch.Data());
    BlendRegions(region, blurred.Data(), 0.5f);
    return 0;
}
