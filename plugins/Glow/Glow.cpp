// SPDX-License-Identifier: GPL-3.0-or-later
// Glow: overlays the picture with a softly blurred copy of itself,
// lightened by Amount * 2.55 levels (at least 1).
#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 15;

// Amount * 2.55 truncated, within 1..255: a larger lift whitens the layer
// just as 255 does, and a huge setting must not overflow.
int32_t LiftFor(int32_t amount) {
    const double lift = static_cast<double>(amount) * static_cast<double>(2.55f);
    return lift < 1.0 ? 1 : lift > 255.0 ? 255 : static_cast<int32_t>(lift);
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    PictureCopy layer(pixels, height, stride);
    if (!layer.Ok()) return 0;
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurInPlace(RegionIn(layer.Data(), region));
    LiftBytes(layer.Data(), layer.Bytes(), LiftFor(SettingOf(params, count)));
    OverlayRegions(region, layer.Data());
    return 0;
}
