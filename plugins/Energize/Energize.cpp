// SPDX-License-Identifier: GPL-3.0-or-later
// Energize: lays a glowing, high-contrast version of the picture over it.
// A copy is cut into 0 and 255 per channel at Amount * 2.25, softened by
// ten blur passes and overlaid onto the picture.
#include "Effects.h"
#include "PictureCopy.h"
#include "ThresholdRegion.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 10;

// Amount * 2.25 truncated, at least 1; in 64 bits so no setting overflows.
int64_t ThresholdFor(int32_t amount) {
    const int64_t threshold = static_cast<int64_t>(static_cast<double>(amount) * static_cast<double>(2.25f));
    return threshold < 1 ? 1 : threshold;
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    // Both buffers are taken before the picture is written, so a failure
    // leaves it as it was.
    PictureCopy layer(pixels, height, stride);
    PictureCopy scratch(height, stride);
    if (!layer.Ok() || !scratch.Ok()) return 0;
    ThresholdRegion(RegionIn(layer.Data(), region), ThresholdFor(SettingOf(params, count)));
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurUsing(RegionIn(layer.Data(), region), scratch.Data());
    OverlayRegions(region, layer.Data());
    return 0;
}
