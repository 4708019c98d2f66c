// SPDX-License-Identifier: GPL-3.0-or-later
// RegionPixel.h - where a pixel of a bare plug-in-layout buffer starts, and
// the walk over a rectangle's rows in memory order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "TwoThreads.h"

// Pixel (x, y), y counted from the top, of a 3-byte bottom-up buffer.
inline uint8_t *RegionPixelAt(uint8_t *pixels, uint32_t x, uint32_t y, int32_t height, int32_t stride) {
    const int64_t row = static_cast<int64_t>(height) - 1 - y;
    return pixels + static_cast<ptrdiff_t>(x) * 3 + static_cast<ptrdiff_t>(row * stride);
}

// Calls rowWork(first pixel of the row inside the rectangle, pixel count)
// for every row of the rectangle, bottom row first so that memory is read
// forwards, split over two threads for big rectangles. Only for routines
// where each pixel depends on nothing but its own old value.
template <typename RowWork>
void ForEachRegionRow(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height,
                      int32_t stride, const RowWork &rowWork) {
    if (x0 >= x1 || y0 >= y1) return;
    const uint32_t count = x1 - x0;
    const size_t bytes = static_cast<size_t>(count) * 3 * (y1 - y0);
    RunOnTwoThreads(y0, y1, bytes, [&](uint32_t first, uint32_t end) {
        for (uint32_t y = end; y-- > first;) rowWork(RegionPixelAt(pixels, x0, y, height, stride), count);
    });
}
