// SPDX-License-Identifier: GPL-3.0-or-later
// Posterizing: every channel replaced by its neighbours' mean, with dark
// means forced to black and bright ones to white, then smoothed.
#include <cstring>

#include "Effects.h"
#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"

namespace {

constexpr uint8_t kDarkBelow = 110;
constexpr uint8_t kBrightAbove = 230;

uint8_t BandMean(int32_t mean) {
    if (mean < kDarkBelow) return 0;
    if (mean > kBrightAbove) return 255;
    return static_cast<uint8_t>(mean);
}

// The banded means as the reference form takes them: x outer, y inner,
// every mean read from a copy of the whole picture.
void BandMeansPlain(const PixelRegion &region, uint8_t *scratch) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const PixelRegion source = RegionIn(scratch, region);
    std::memcpy(scratch, pixels, PictureBytes(height, stride));
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            if (sums.count == 0) continue;
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = BandMean(NeighbourMean(sums, channel));
        }
}

}  // namespace

// The reference form, written literally throughout, smoothing included.
void PosterizeRegionPlain(const PixelRegion &region, uint8_t *scratch) {
    BandMeansPlain(region, scratch);
    NeighbourBlurInPlacePlain(region);
}

namespace {

void BandRows(NeighbourRowWorkspace &workspace, const PixelRegion &region) {
    // Written on bytes rather than through BandMean's int32_t, so that the
    // compiler keeps 32 bytes to a vector.
    ForEachNeighbourMeanRow(workspace, region, [](uint8_t *target, const uint8_t *, const uint8_t *means, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint8_t mean = means[i];
            target[i] = mean < kDarkBelow ? 0 : mean > kBrightAbove ? 255 : mean;
        }
    });
}

}  // namespace

void PosterizeRegionUsing(const PixelRegion &region, uint8_t *scratch) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (workspace.Ok())
        BandRows(workspace, region);
    else
        BandMeansPlain(region, scratch);
    NeighbourBlurInPlace(region);
}

bool PosterizeRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    BandRows(workspace, region);
    NeighbourBlurInPlace(region);
    return true;
}
