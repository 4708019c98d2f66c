// SPDX-License-Identifier: GPL-3.0-or-later
// Flare: bright areas bloom. A heavily blurred copy of the picture is
// lightened by Amount and its contrast scaled by Amount / 10, then
// overlaid onto the picture.
#include <algorithm>

#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 30;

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
    PictureCopy layer(pixels, height, stride);
    PictureCopy scratch(height, stride);
    if (!layer.Ok() || !scratch.Ok()) return 0;
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurUsing(RegionIn(layer.Data(), region), scratch.Data());
    OffsetRegion(RegionIn(layer.Data(), region), amount);
    ContrastRegion(RegionIn(layer.Data(), region), ContrastFor(amount));
    OverlayRegions(region, layer.Data());
    return 0;
}
