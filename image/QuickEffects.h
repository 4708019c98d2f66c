// SPDX-License-Identifier: GPL-3.0-or-later
// QuickEffects.h - the four effects built into the program's button panel.
//
// They take the region to change (PixelRegion.h), which must lie inside the
// picture; an empty one changes nothing. Row padding is never written.
// Each pixel changes from its own values only (Enhance first measures sums
// over the rectangle), so the rows are walked in memory order. Each has
// its plain form beside it (QuickEffectsPlain.cpp): column by column, the
// reference the fast form is tested and timed against.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

// Any of the four, as the buttons and the command line pick them.
using QuickEffect = void (*)(const PixelRegion &region);

// Automatic levels stretch, moved 40 % of the way into the picture.
void EnhanceRegion(const PixelRegion &region);
// Warm monochrome: red = green = 1.05 x luminance, blue = 0.7 x luminance.
void AgeRegion(const PixelRegion &region);
// Every channel 10 darker, not below 0.
void DarkenRegion(const PixelRegion &region);
// Every channel 10 brighter, not above 255.
void BrightenRegion(const PixelRegion &region);

void EnhanceRegionPlain(const PixelRegion &region);
void AgeRegionPlain(const PixelRegion &region);
void DarkenRegionPlain(const PixelRegion &region);
void BrightenRegionPlain(const PixelRegion &region);
