// SPDX-License-Identifier: GPL-3.0-or-later
// SharpenRegion.h - the Sharpen plug-in's routine: every channel becomes
// 2c - mean of its neighbours (clamped), read from the picture as it was.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

// Returns false, with the picture untouched, when its memory cannot be had.
bool SharpenRegion(const PixelRegion &region);
// The reference form: x outer, y inner, a snapshot of the whole picture.
bool SharpenRegionPlain(const PixelRegion &region);
