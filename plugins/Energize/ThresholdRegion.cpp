// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThresholdRegion.h"

#include <cstring>

#include "Effects.h"
#include "RowRuns.h"

void ThresholdRegionPlain(const PixelRegion &region, int64_t threshold) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = pixel[channel] >= threshold ? 255 : 0;
        }
}

// Each channel depends only on itself, so rows go in memory order. A
// threshold of 0 or less, or above 255, gives every channel the same value.
void ThresholdRegion(const PixelRegion &region, int64_t threshold) {
    if (threshold <= 0 || threshold > 255) {
        const int everyChannel = threshold <= 0 ? 255 : 0;
        ForEachRowRun(region,
                      [=](size_t offset, size_t count) { std::memset(region.pixels + offset, everyChannel, count); });
        return;
    }
    const auto least = static_cast<uint8_t>(threshold);
    ForEachRowRun(region, [=](size_t offset, size_t count) {
        uint8_t *run = region.pixels + offset;
        for (size_t i = 0; i < count; ++i) run[i] = run[i] >= least ? 255 : 0;
    });
}
