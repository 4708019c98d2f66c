// SPDX-License-Identifier: GPL-3.0-or-later
// SmearRegion.h - the Smear plug-in's routine: each column walked from
// top to bottom with a running colour that moves `follow` of the way to
// each pixel of the picture as it was, starting from the top row.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

// The running colour's step: r + (s - r) * follow, truncated, held within
// the 32-bit range so that no follow makes it overflow.
int64_t SmearStep(int64_t running, int32_t target, float follow);

// Both return false, with the picture untouched, when their memory cannot
// be had. The Plain form is the reference: x outer, y inner, a snapshot of
// the whole picture.
bool SmearRegion(const PixelRegion &region, float follow);
bool SmearRegionPlain(const PixelRegion &region, float follow);
