// SPDX-License-Identifier: GPL-3.0-or-later
// OutlierBlendRegion.h - the Antialias plug-in's routine: a channel that
// differs from its neighbours' mean by more than `threshold` moves halfway
// towards it, read from the picture as it was.
#pragma once

#include <cstdint>

// Both return false, with the picture untouched, when their memory cannot
// be had. The Plain form is the reference: x outer, y inner, a snapshot of
// the whole picture.
bool OutlierBlendRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                        int32_t height, int32_t stride, int64_t threshold);
bool OutlierBlendRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                             int32_t height, int32_t stride, int64_t threshold);
