// SPDX-License-Identifier: GPL-3.0-or-later
// RowRuns.h - walking a rectangle row by row in memory order, for routines
// whose pixels change each by itself (so the order cannot change the
// result). Rows are stored bottom-up, so memory order is y descending.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelRegion.h"
#include "TwoThreads.h"

// Calls work(offset, count) for rows first <= y < end of the rectangle:
// the byte offset of (x0, y) and the rectangle's bytes in that row.
template <typename Work>
void ForEachRowRunIn(const PixelRegion &region, uint32_t first, uint32_t end, const Work &work) {
    const uint32_t x0 = region.x0;
    const int32_t height = region.height, stride = region.stride;
    const size_t count = (static_cast<size_t>(region.x1) - x0) * 3;
    for (uint32_t y = end; y-- > first;) work(PixelOffset(x0, y, height, stride), count);
}

template <typename Work>
void ForEachRowRun(const PixelRegion &region, const Work &work) {
    if (IsEmpty(region)) return;
    ForEachRowRunIn(region, region.y0, region.y1, work);
}

// The same with the rows split over two threads where the rectangle is
// large enough to gain from it; `work` may only touch its own row's bytes.
template <typename Work>
void ForEachRowRunOnTwoThreads(const PixelRegion &region, const Work &work) {
    if (IsEmpty(region)) return;
    const size_t bytes = (static_cast<size_t>(region.x1) - region.x0) * 3 * (region.y1 - region.y0);
    RunOnTwoThreads(region.y0, region.y1, bytes,
                    [&](uint32_t first, uint32_t end) { ForEachRowRunIn(region, first, end, work); });
}

// The same handing work(the row's first pixel in the rectangle, its pixel
// count), for row routines that count in pixels.
template <typename Work>
void ForEachPixelRowOnTwoThreads(const PixelRegion &region, const Work &work) {
    uint8_t *const pixels = region.pixels;
    ForEachRowRunOnTwoThreads(
        region, [&](size_t offset, size_t bytes) { work(pixels + offset, static_cast<uint32_t>(bytes / 3)); });
}
