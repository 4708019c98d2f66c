// SPDX-License-Identifier: GPL-3.0-or-later
// SaturationRegion.h - the Saturation plug-in's routine: every channel c of
// a pixel becomes c + (grey - c) * factor (double precision, truncated,
// clamped), grey being trunc(0.3 G + 0.59 R + 0.11 B) of the pixel's old
// values.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

void SaturationRegion(const PixelRegion &region, float factor);
// The reference form: x outer, y inner, double arithmetic per channel.
void SaturationRegionPlain(const PixelRegion &region, float factor);
