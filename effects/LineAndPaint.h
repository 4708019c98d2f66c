// SPDX-License-Identifier: GPL-3.0-or-later
// LineAndPaint.h - the neighbourhood effects behind the line-drawing and
// paint plug-ins: the outline rendering (Outline, Shade), posterizing,
// carving and the paint routine built from those two (Posterize, Linocut,
// Impasto, Crayon).
//
// All follow the region convention of Effects.h. Each neighbourhood is the
// up to eight pixels around a pixel that lie inside the rectangle, read
// from a snapshot of the whole picture (Neighbourhood.h); a pixel without
// neighbours (a one-pixel rectangle) is left alone by that step.
//
// Every routine here is all or nothing: when a buffer cannot be allocated
// it returns false with the picture as it was. The ...Using forms take the
// caller's scratch buffer of height * stride bytes instead (its contents
// are overwritten), so a caller can take its memory before it first
// writes the picture.
#pragma once

#include <cstdint>

#include "Effects.h"
#include "GreyLevel.h"

// ---- outline --------------------------------------------------------------
// The two lifts of an outline drawing: the picture is rendered with
// `picture`, a copy of it with `copy`, and the darker of the two is kept.
struct OutlineLifts {
    int32_t picture;
    int32_t copy;
};
// Lifts for a Threshold setting (0..100 from the host; anything else is
// taken as it comes, without overflow).
OutlineLifts ChooseOutlineLifts(int32_t threshold);

// Renders the rectangle as a grey line drawing: glow (GlowOverlayRegion
// with `glowBlur` and `lift`), invert, the eight-neighbour edge measure
// written as 255 - g to all channels, and one in-place smoothing pass.
// The edge-measure stage of OutlineRegion on its own: every pixel becomes
// 255 - (grey level of its channels' strengths above the neighbours'
// mean) on all three channels. The Plain form is the reference (x outer,
// y inner, a whole-picture snapshot); both return false, changing nothing,
// when they cannot get their memory.
bool OutlineEdgesRegion(const PixelRegion &region);
bool OutlineEdgesRegionPlain(const PixelRegion &region);
bool OutlineRegion(const PixelRegion &region, int32_t lift, BlurPass glowBlur);

// Every channel of the rectangle of `pixels` becomes the smaller of the two
// blue bytes of `pixels` and `other` at that pixel.
void KeepDarkerRegion(const PixelRegion &region, const uint8_t *other);

// ---- posterize, carve, paint --------------------------------------------
// Each channel becomes the mean of its neighbours, means below 110 black and
// above 230 white; then one in-place smoothing pass.
bool PosterizeRegion(const PixelRegion &region);
// The reference form of PosterizeRegionUsing.
void PosterizeRegionPlain(const PixelRegion &region, uint8_t *scratch);
void PosterizeRegionUsing(const PixelRegion &region, uint8_t *scratch);

// Every pixel is pushed away from its neighbours' mean, by a grey-weighted
// amount that grows with its own channel values, the same push on all
// three channels; then one in-place smoothing pass.
bool CarveRegion(const PixelRegion &region);
// The reference form of CarveRegionUsing.
void CarveRegionPlain(const PixelRegion &region, uint8_t *scratch);
void CarveRegionUsing(const PixelRegion &region, uint8_t *scratch);

// PosterizeRegion followed by CarveRegion; one snapshot serves both.
bool PaintRegion(const PixelRegion &region);
void PaintRegionUsing(const PixelRegion &region, uint8_t *scratch);
