// SPDX-License-Identifier: GPL-3.0-or-later
// ThresholdRegion.h - the Energize plug-in's routine: each channel becomes
// 255 when it is at least `threshold` (compared signed), else 0.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

void ThresholdRegion(const PixelRegion &region, int64_t threshold);
// The reference form: x outer, y inner.
void ThresholdRegionPlain(const PixelRegion &region, int64_t threshold);
