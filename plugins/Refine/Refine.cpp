// SPDX-License-Identifier: GPL-3.0-or-later
// Refine: an edge-keeping blur. Each pass draws a channel 7/8 of the way
// towards the mean of its neighbours, but only where it lies within 10
// levels of that mean; Amount / 5 passes.
#include <algorithm>

#include "Effects.h"
#include "NeighbourMeanRows.h"
#include "SelectiveBlurRegion.h"
#include "StopRequest.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t passes = std::max(0, SettingOf(params, count)) / 5;
    if (passes == 0) return 0;
    // One set of row buffers, taken before the first pass, serves every
    // pass, so no pass can fail halfway through the passes.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return 0;
    for (int32_t pass = 0; pass < passes && !StopAsked(); ++pass) SelectiveBlurRegionUsing(workspace, region);
    return 0;
}
