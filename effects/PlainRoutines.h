// SPDX-License-Identifier: GPL-3.0-or-later
// PlainRoutines.h - the plain forms of the blur, tone and blend routines:
// column by column (x outer, y inner), double arithmetic per channel, a
// whole-picture copy where the routine reads untouched neighbours. They are
// the references that the fast forms in Effects.h are tested and timed
// against; the plug-ins call only the fast forms. Same region convention
// and results as the fast forms of the same name without "Plain".
#pragma once

#include <cstddef>
#include <cstdint>

// ---- tone ---------------------------------------------------------------
void InvertRegionPlain(const PixelRegion &region);
void OffsetRegionPlain(const PixelRegion &region, int32_t offset);
void ContrastRegionPlain(const PixelRegion &region, float factor);

// ---- random -------------------------------------------------------------
// Draws from NextRandom like NoiseRegion and leaves it in the same state.
void NoiseRegionPlain(const PixelRegion &region, int32_t amplitude);

// ---- blend --------------------------------------------------------------
void OverlayRegionsPlain(const PixelRegion &region, const uint8_t *other);
void BlendRegionsPlain(const PixelRegion &region, const uint8_t *other, float factor);
void LiftBytesPlain(uint8_t *bytes, size_t count, int32_t lift);

// ---- blur ---------------------------------------------------------------
bool NeighbourBlurPlain(const PixelRegion &region);
// Order matters: x outer, y inner decides what the in-place pass reads.
bool NeighbourBlurInPlacePlain(const PixelRegion &region);
// Copies the whole picture into `scratch` (height * stride bytes), then
// blurs from it.
void NeighbourBlurUsingPlain(const PixelRegion &region, uint8_t *scratch);
