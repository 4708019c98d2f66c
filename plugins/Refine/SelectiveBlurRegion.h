// SPDX-License-Identifier: GPL-3.0-or-later
// SelectiveBlurRegion.h - one pass of the Refine plug-in: a channel within
// 10 levels of its neighbours' mean moves 7/8 of the way towards it, read
// from the picture as it was before the pass.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

class NeighbourRowWorkspace;

// Returns false, with the picture untouched, when its memory cannot be had.
bool SelectiveBlurRegion(const PixelRegion &region);
// The same with row buffers for a rectangle x1 - x0 wide, taken once by a
// caller that makes many passes.
void SelectiveBlurRegionUsing(NeighbourRowWorkspace &workspace, const PixelRegion &region);
// The reference form: x outer, y inner; `snapshot` is a scratch buffer of
// height * stride bytes into which the pass first copies the picture.
void SelectiveBlurRegionPlain(const PixelRegion &region, uint8_t *snapshot);
