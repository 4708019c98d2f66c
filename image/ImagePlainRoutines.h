// SPDX-License-Identifier: GPL-3.0-or-later
// ImagePlainRoutines.h - the program's own per-pixel effects written
// literally, pixel by pixel in the defined loop order, kept as the
// references that the fast forms are tested and timed against. Each does
// exactly what the routine of the same name without "Plain" does.
#pragma once

#include <cstdint>

#include "Image.h"
#include "PixelRegion.h"

void EnhanceRegionPlain(const PixelRegion &region);
void AgeRegionPlain(const PixelRegion &region);
void DarkenRegionPlain(const PixelRegion &region);
void BrightenRegionPlain(const PixelRegion &region);

void FadeImagePlain(Image &target, const Image &other, float factor);

bool TurnLeftPlain(Image &picture);
bool TurnRightPlain(Image &picture);
