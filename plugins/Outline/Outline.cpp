// SPDX-License-Identifier: GPL-3.0-or-later
// Outline: a grey line drawing, white where the picture is flat and dark
// where a pixel stands out from its neighbours. One setting, Threshold,
// which sets how much the glow before the edge measure lightens.
#include "LineAndPaint.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {
const char *const kParameterNames[] = {"Threshold"};
}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const OutlineLifts lifts = ChooseOutlineLifts(SettingOf(params, count));
    PictureCopy copy(pixels, height, stride);
    if (!copy.Ok()) return 0;
    // The copy is drawn first: each drawing either completes or leaves its
    // buffer untouched, so a failure in either leaves the picture as it was.
    if (!OutlineRegion(RegionIn(copy.Data(), region), lifts.copy, NeighbourBlurInPlace)) return 0;
    if (!OutlineRegion(region, lifts.picture, NeighbourBlurInPlace)) return 0;
    KeepDarkerRegion(region, copy.Data());
    return 0;
}
