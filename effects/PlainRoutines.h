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
void InvertRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                       int32_t height, int32_t stride);
void OffsetRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                       int32_t height, int32_t stride, int32_t offset);
void ContrastRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                         int32_t height, int32_t stride, float factor);

// ---- random -------------------------------------------------------------
// Draws from NextRandom like NoiseRegion and leaves it in the same state.
void NoiseRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                      int32_t height, int32_t stride, int32_t amplitude);

// ---- blend --------------------------------------------------------------
void OverlayRegionsPlain(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                         int32_t width, int32_t height, int32_t stride);
void BlendRegionsPlain(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                       int32_t width, int32_t height, int32_t stride, float factor);
void LiftBytesPlain(uint8_t *bytes, size_t count, int32_t lift);

// ---- blur ---------------------------------------------------------------
bool NeighbourBlurPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                        int32_t height, int32_t stride);
// Order matters: x outer, y inner decides what the in-place pass reads.
bool NeighbourBlurInPlacePlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                               int32_t height, int32_t stride);
// Copies the whole picture into `scratch` (height * stride bytes), then
// blurs from it.
void NeighbourBlurUsingPlain(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                             int32_t width, int32_t height, int32_t stride);
