// SPDX-License-Identifier: GPL-3.0-or-later
// SelectiveBlurRegion.h - one pass of the Refine plug-in: a channel within
// 10 levels of its neighbours' mean moves 7/8 of the way towards it, read
// from the picture as it was before the pass.
#pragma once

#include <cstdint>

class NeighbourRowWorkspace;

// Returns false, with the picture untouched, when its memory cannot be had.
bool SelectiveBlurRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                         int32_t height, int32_t stride);
// The same with row buffers for a rectangle x1 - x0 wide, taken once by a
// caller that makes many passes.
void SelectiveBlurRegionUsing(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0,
                              uint32_t x1, uint32_t y1, int32_t width, int32_t height, int32_t stride);
// The reference form: x outer, y inner; `snapshot` is a scratch buffer of
// height * stride bytes into which the pass first copies the picture.
void SelectiveBlurRegionPlain(uint8_t *pixels, uint8_t *snapshot, uint32_t x0, uint32_t y0, uint32_t x1,
                              uint32_t y1, int32_t width, int32_t height, int32_t stride);
