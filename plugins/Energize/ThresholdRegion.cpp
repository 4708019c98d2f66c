// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThresholdRegion.h"

#include <cstring>

#include "Effects.h"
#include "RowRuns.h"

void ThresholdRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                          int32_t height, int32_t stride, int64_t threshold) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = pixel[channel] >= threshold ? 255 : 0;
        }
}

// Each channel depends only on itself, so rows go in memory order. A
// threshold of 0 or less, or above 255, gives every channel the same value.
void ThresholdRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                     int32_t stride, int64_t threshold) {
    if (threshold <= 0 || threshold > 255) {
        const int everyChannel = threshold <= 0 ? 255 : 0;
        ForEachRowRun(x0, y0, x1, y1, height, stride,
                      [=](size_t offset, size_t count) { std::memset(pixels + offset, everyChannel, count); });
        return;
    }
    const auto least = static_cast<uint8_t>(threshold);
    ForEachRowRun(x0, y0, x1, y1, height, stride, [=](size_t offset, size_t count) {
        uint8_t *run = pixels + offset;
        for (size_t i = 0; i < count; ++i) run[i] = run[i] >= least ? 255 : 0;
    });
}
