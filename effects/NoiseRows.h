// SPDX-License-Identifier: GPL-3.0-or-later
// NoiseRows.h - the pixel work of NoiseRegion, row by row in memory order:
// pixel (x, y) takes the number drawn (x - x0) * h + (y - y0) + 1 steps
// after `start` (h = y1 - y0), which is the one the column-by-column walk
// gives it.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

void AddNoiseToRows(const PixelRegion &region, int32_t amplitude, uint32_t start);
