// SPDX-License-Identifier: GPL-3.0-or-later
#include "SharpenRegion.h"

#include "Effects.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"

bool SharpenRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;  // taken before any write: the picture stays as it was
    // Neighbours are summed from the snapshot because pixels visited earlier in the walk have
    // already been overwritten in the picture.
    const PixelRegion source = RegionIn(snapshot.Data(), region);
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            // Without a neighbour there is no mean to push away from, so the pixel keeps its old
            // value.
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int32_t own = snapshot.Data()[offset + channel];
                pixels[offset + channel] = ClampChannel(2 * own - NeighbourMean(sums, channel));
            }
        }
    return true;
}

bool SharpenRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // The coordinates are unsigned, so x1 - x0 would wrap to a huge width if x1 were below x0.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    ForEachNeighbourMeanRow(workspace, region, [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // Computed in int, this spans -255 to 510, so it is clamped before narrowing: own 200
            // and mean 120 give 280, stored as 255.
            const int32_t value = 2 * own[i] - means[i];
            target[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    });
    return true;
}
