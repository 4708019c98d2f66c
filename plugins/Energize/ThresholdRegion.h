// SPDX-License-Identifier: GPL-3.0-or-later
// ThresholdRegion.h - the Energize plug-in's routine: each channel becomes
// 255 when it is at least `threshold` (compared signed), else 0.
#pragma once

#include <cstdint>

void ThresholdRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                     int32_t height, int32_t stride, int64_t threshold);
// The reference form: x outer, y inner.
void ThresholdRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                          int32_t height, int32_t stride, int64_t threshold);
