// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelectiveBlurRegion.h"

#include <cstring>

#include "Effects.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"

namespace {

constexpr int32_t kSmoothBelow = 10;
const double kPull = 0.875f;

int32_t RefineChannel(int32_t own, int32_t mean) {
    const int32_t difference = own - mean;
    if (difference >= kSmoothBelow || difference <= -kSmoothBelow) return own;
    return static_cast<int32_t>(static_cast<double>(mean - own) * kPull + own);
}

}  // namespace

void SelectiveBlurRegionPlain(uint8_t *pixels, uint8_t *snapshot, uint32_t x0, uint32_t y0, uint32_t x1,
                              uint32_t y1, int32_t, int32_t height, int32_t stride) {
    std::memcpy(snapshot, pixels, PictureBytes(height, stride));
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(snapshot, x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] =
                    ClampChannel(RefineChannel(snapshot[offset + channel], NeighbourMean(sums, channel)));
        }
}

void SelectiveBlurRegionUsing(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0,
                              uint32_t x1, uint32_t y1, int32_t, int32_t height, int32_t stride) {
    // own + (mean - own) * 0.875 lies between own and mean, so truncating
    // it is flooring, and floor(own + 7d / 8) = own + (7d >> 3) exactly.
    ForEachNeighbourMeanRow(workspace, pixels, x0, y0, x1, y1, height, stride,
                            [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
                                for (size_t i = 0; i < n; ++i) {
                                    const int32_t d = means[i] - own[i];
                                    const bool near = d < kSmoothBelow && d > -kSmoothBelow;
                                    target[i] = static_cast<uint8_t>(near ? own[i] + ((7 * d) >> 3) : own[i]);
                                }
                            });
}

bool SelectiveBlurRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                         int32_t height, int32_t stride) {
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    SelectiveBlurRegionUsing(workspace, pixels, x0, y0, x1, y1, width, height, stride);
    return true;
}
