// SPDX-License-Identifier: GPL-3.0-or-later
// Shade: a grey pencil shading. The outline drawing gets a strongly blurred
// copy of itself laid over it as a soft shadow, then is darkened and its
// contrast raised, so lines get grey shadows and flat areas stay white.
// One setting, Threshold, as in Outline.
#include <cstring>

#include "LineAndPaint.h"
#include "PictureCopy.h"
#include "RowRuns.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Threshold"};
constexpr int kShadowBlurPasses = 15;
constexpr float kShadowMix = 0.5f;
constexpr int32_t kDarkening = -40;
constexpr float kContrastGain = 1.5f;

// One copy per row of the rectangle, rows in memory order.
void CopyRegion(const PixelRegion &region, const uint8_t *source) {
    ForEachRowRun(region,
                  [&](size_t offset, size_t count) { std::memcpy(region.pixels + offset, source + offset, count); });
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const OutlineLifts lifts = ChooseOutlineLifts(SettingOf(params, count));
    PictureCopy copy(pixels, height, stride);
    PictureCopy shading(height, stride);
    if (!copy.Ok() || !shading.Ok()) return 0;
    // The copy is drawn first: each drawing either completes or leaves its
    // buffer untouched, so a failure in either leaves the picture as it was.
    if (!OutlineRegion(RegionIn(copy.Data(), region), lifts.copy, NeighbourBlur)) return 0;
    if (!OutlineRegion(region, lifts.picture, NeighbourBlur)) return 0;
    KeepDarkerRegion(region, copy.Data());
    CopyRegion(RegionIn(shading.Data(), region), pixels);

    // The copy's drawing has served; its buffer is the blur's scratch now.
    for (int pass = 0; pass < kShadowBlurPasses; ++pass)
        NeighbourBlurUsing(RegionIn(shading.Data(), region), copy.Data());
    BlendRegions(region, shading.Data(), kShadowMix);
    OffsetRegion(region, kDarkening);
    ContrastRegion(region, kContrastGain);
    return 0;
}
