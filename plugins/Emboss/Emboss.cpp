// SPDX-License-Identifier: GPL-3.0-or-later
// Emboss: a relief. The picture is mixed half and half with a strongly
// blurred negative of itself, which leaves a middle grey where the picture
// is flat and light and dark where it has detail; the contrast around 128
// is then scaled by Amount / 10.
#include <algorithm>

#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 15;

// Amount * 0.1 rounded to single precision: Amount 10 gives exactly 1.
float ContrastFor(int32_t amount) {
    return static_cast<float>(static_cast<double>(amount) * static_cast<double>(0.1f));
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
    PictureCopy negative(pixels, height, stride);
    PictureCopy scratch(height, stride);
    if (!negative.Ok() || !scratch.Ok()) return 0;
    InvertRegion(RegionIn(negative.Data(), region));
    for (int pass = 0; pass < kBlurPasses; ++pass)
        NeighbourBlurUsing(RegionIn(negative.Data(), region), scratch.Data());
    BlendRegions(region, negative.Data(), 0.5f);
    ContrastRegion(region, ContrastFor(amount));
    return 0;
}
