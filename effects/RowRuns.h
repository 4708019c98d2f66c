// SPDX-License-Identifier: GPL-3.0-or-later
// RowRuns.h - walking a rectangle row by row in memory order, for routines
// whose pixels change each by itself (so the order cannot change the
// result). Rows are stored bottom-up, so memory order is y descending.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Effects.h"
#include "TwoThreads.h"

// Calls work(offset, count) for rows first <= y < end of the rectangle:
// the byte offset of (x0, y) and the rectangle's bytes in that row.
template <typename Work>
void ForEachRowRunIn(uint32_t first, uint32_t end, uint32_t x0, uint32_t x1, int32_t height, int32_t stride,
                     const Work &work) {
    const size_t count = (static_cast<size_t>(x1) - x0) * 3;
    for (uint32_t y = end; y-- > first;) work(PixelOffset(x0, y, height, stride), count);
}

template <typename Work>
void ForEachRowRun(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height, int32_t stride,
                   const Work &work) {
    if (x0 >= x1 || y0 >= y1) return;
    ForEachRowRunIn(y0, y1, x0, x1, height, stride, work);
}

// The same with the rows split over two threads where the rectangle is
// large enough to gain from it; `work` may only touch its own row's bytes.
template <typename Work>
void ForEachRowRunOnTwoThreads(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height, int32_t stride,
                               const Work &work) {
    if (x0 >= x1 || y0 >= y1) return;
    const size_t bytes = (static_cast<size_t>(x1) - x0) * 3 * (y1 - y0);
    RunOnTwoThreads(y0, y1, bytes, [&](uint32_t first, uint32_t end) {
        ForEachRowRunIn(first, end, x0, x1, height, stride, work);
    });
}
