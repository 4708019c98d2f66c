// SPDX-License-Identifier: GPL-3.0-or-later
// OutlierBlendRegion.h - the Antialias plug-in's routine: a channel that
// differs from its neighbours' mean by more than `threshold` moves halfway
// towards it, read from the picture as it was.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

// Both return false, with the picture untouched, when their memory cannot
// be had. The Plain form is the reference: x outer, y inner, a snapshot of
// the whole picture.
bool OutlierBlendRegion(const PixelRegion &region, int64_t threshold);
bool OutlierBlendRegionPlain(const PixelRegion &region, int64_t threshold);
