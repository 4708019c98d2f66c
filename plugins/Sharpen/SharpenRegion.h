// SPDX-License-Identifier: GPL-3.0-or-later
// SharpenRegion.h - the Sharpen plug-in's routine: every channel becomes
// 2c - mean of its neighbours (clamped), read from the picture as it was.
#pragma once

#include <cstdint>

// Returns false, with the picture untouched, when its memory cannot be had.
bool SharpenRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                   int32_t height, int32_t stride);
// The reference form: x outer, y inner, a snapshot of the whole picture.
bool SharpenRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                        int32_t height, int32_t stride);
