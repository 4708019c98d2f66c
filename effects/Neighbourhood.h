// SPDX-License-Identifier: GPL-3.0-or-later
// Neighbourhood.h - the eight-neighbour mean used by the neighbourhood
// routines (edge measure, posterize, carve, sharpen, refine, antialias).
#pragma once

#include <cstdint>

#include "Effects.h"

struct NeighbourSums {
    int32_t sum[3] = {0, 0, 0};  // blue, green, red
    int32_t count = 0;
};

// Sums each channel over those of the eight pixels around (x, y) that lie
// inside the rectangle, reading `snapshot` (the rectangle in a copy of the
// picture); the pixel itself is excluded.
// The order is above, below, right, left, then the four diagonals
// (upper-left, upper-right, lower-right, lower-left).
inline NeighbourSums SumNeighbours(const PixelRegion &snapshot, uint32_t x, uint32_t y) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = snapshot;
    NeighbourSums sums;
    auto add = [&, pixels = pixels, height = height, stride = stride](uint32_t nx, uint32_t ny) {
        const uint8_t *pixel = pixels + PixelOffset(nx, ny, height, stride);
        for (int channel = 0; channel < 3; ++channel) sums.sum[channel] += pixel[channel];
        ++sums.count;
    };
    const bool up = y > y0, down = y < y1 - 1;
    const bool right = x < x1 - 1;
    const bool left = x > x0;
    if (up) add(x, y - 1);
    if (down) add(x, y + 1);
    if (right) add(x + 1, y);
    if (left) add(x - 1, y);
    if (left && up) add(x - 1, y - 1);
    if (right && up) add(x + 1, y - 1);
    if (right && down) add(x + 1, y + 1);
    if (left && down) add(x - 1, y + 1);
    return sums;
}

// The truncated integer mean of one channel; count must be above 0.
inline int32_t NeighbourMean(const NeighbourSums &sums, int channel) { return sums.sum[channel] / sums.count; }
