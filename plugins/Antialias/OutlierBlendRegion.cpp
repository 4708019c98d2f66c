// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutlierBlendRegion.h"

#include "Effects.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"

namespace {

int32_t BlendOutlier(int32_t own, int32_t mean, int64_t threshold) {
    const int64_t difference = own > mean ? own - mean : mean - own;
    // A difference equal to the threshold still keeps the value; only a larger one moves it.
    if (difference <= threshold) return own;
    // The cast cuts off the fraction: own 100 and mean 51 give 75.5, stored as 75.
    return static_cast<int32_t>(static_cast<double>(mean - own) * 0.5 + own);
}

}  // namespace

bool OutlierBlendRegionPlain(const PixelRegion &region, int64_t threshold) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // Neighbours are read from this copy, so pixels already changed do not influence the ones that
    // follow.
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;
    const PixelRegion source = RegionIn(snapshot.Data(), region);
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            // Without neighbours there is no mean, and the pixel stays as it is.
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(
                    BlendOutlier(snapshot.Data()[offset + channel], NeighbourMean(sums, channel), threshold));
        }
    return true;
}

bool OutlierBlendRegion(const PixelRegion &region, int64_t threshold) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // An empty or reversed region asks for a width of 0; the unsigned subtraction would otherwise
    // wrap to a huge one.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    // Differences lie in 0..255, so any threshold compares the same as the
    // nearest of -1..255.
    const int32_t limit = static_cast<int32_t>(threshold < -1 ? -1 : threshold > 255 ? 255 : threshold);
    // own + (mean - own) * 0.5 lies between own and mean, so truncating it
    // is flooring: own + (d >> 1) exactly.
    ForEachNeighbourMeanRow(workspace, region,
                            [limit](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
                                for (size_t i = 0; i < n; ++i) {
                                    const int32_t d = means[i] - own[i];
                                    const int32_t size = d < 0 ? -d : d;
                                    // The shift rounds down for negative differences too, matching
                                    // BlendOutlier: own 100 and mean 51 give d = -49, shifted to
                                    // -25, and so 75.
                                    target[i] = static_cast<uint8_t>(size > limit ? own[i] + (d >> 1) : own[i]);
                                }
                            });
    return true;
}
