// SPDX-License-Identifier: GPL-3.0-or-later
// NoiseRows.h - the pixel work of NoiseRegion, row by row in memory order:
// pixel (x, y) takes the number drawn (x - x0) * h + (y - y0) + 1 steps
// after `start` (h = y1 - y0), which is the one the column-by-column walk
// gives it.
#pragma once

#include <cstdint>

void AddNoiseToRows(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height,
                    int32_t stride, int32_t amplitude, uint32_t start);
