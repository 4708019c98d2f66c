// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectiveBlurRegion.h"

#include <cstring>

#include "Effects.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"

namespace {

// Both comparisons are strict: a channel 9 levels from the mean moves, one exactly 10 away stays.
constexpr int32_t kSmoothBelow = 10;
const double kPull = 0.875f;

// The cast drops the fraction after own is added, not before: own 100 and mean 91 give 92.125, so
// 92, while mean 109 gives 107.875, so 107.
int32_t RefineChannel(int32_t own, int32_t mean) {
    const int32_t difference = own - mean;
    if (difference >= kSmoothBelow || difference <= -kSmoothBelow) return own;
    return static_cast<int32_t>(static_cast<double>(mean - own) * kPull + own);
}

}  // namespace

void SelectiveBlurRegionPlain(const PixelRegion &region, uint8_t *snapshot) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const PixelRegion source = RegionIn(snapshot, region);
    // Copied before any write, so pixels already changed in this pass never feed a later neighbour
    // mean.
    std::memcpy(snapshot, pixels, PictureBytes(height, stride));
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            // With no neighbours there is no mean to move towards, so the pixel keeps its value.
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] =
                    ClampChannel(RefineChannel(snapshot[offset + channel], NeighbourMean(sums, channel)));
        }
}

void SelectiveBlurRegionUsing(NeighbourRowWorkspace &workspace, const PixelRegion &region) {
    // own + (mean - own) * 0.875 lies between own and mean, so truncating
    // it is flooring, and floor(own + 7d / 8) = own + (7d >> 3) exactly.
    ForEachNeighbourMeanRow(workspace, region, [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const int32_t d = means[i] - own[i];
            const bool near = d < kSmoothBelow && d > -kSmoothBelow;
            // The shift must round down for negative d too: d = -9 gives -63 >> 3 = -8, so 100
            // becomes 92 as in the plain form, where -63 / 8 would give 93.
            target[i] = static_cast<uint8_t>(near ? own[i] + ((7 * d) >> 3) : own[i]);
        }
    });
}

bool SelectiveBlurRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // The subtraction is unsigned, so a reversed rectangle would wrap to a huge width without the
    // test.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    SelectiveBlurRegionUsing(workspace, region);
    return true;
}
