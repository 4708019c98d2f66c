// SPDX-License-Identifier: GPL-3.0-or-later
// Effects.h - the effect routines shared by the plug-ins.
//
// The region convention, common to every routine here: the first argument
// is the PixelRegion (PixelRegion.h) to change, in place, then the
// routine's own arguments.
//   - Only pixels inside the rectangle change, and no neighbour outside it
//     is read. Row padding is never written.
//   - A routine that combines two pictures takes the second, `other`, of the
//     same geometry, right after the region; it is only read.
//   - Loops run column by column: x outer, y inner, both ascending. Where a
//     pass works in place that order decides the result.
//
// Arithmetic: constants are single-precision values, products and sums are
// formed in double precision, every conversion to an integer truncates
// toward zero, and channels are clamped to 0..255 when stored.
//
// A routine with a fast form has its plain form declared beside it,
// <Name>Plain (in <Name>Plain.cpp where the fast form is <Name>.cpp):
// column by column, double arithmetic per channel, a whole-picture copy
// where the routine reads untouched neighbours. The plain forms are the
// references that the fast forms are tested and timed against, with the
// same results; the plug-ins call only the fast forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "PixelRegion.h"

// ---- tone ---------------------------------------------------------------
void InvertRegion(const PixelRegion &region);
void OffsetRegion(const PixelRegion &region, int32_t offset);
void ContrastRegion(const PixelRegion &region, float factor);
void InvertRegionPlain(const PixelRegion &region);
void OffsetRegionPlain(const PixelRegion &region, int32_t offset);
void ContrastRegionPlain(const PixelRegion &region, float factor);

// ---- random -------------------------------------------------------------
// The plug-in's pseudo-random generator: 0..32767. Its state starts at 1
// when the plug-in is loaded (each plug-in links its own copy) and is
// never reset, so a fresh load replays the same sequence.
int32_t NextRandom();

// The generator's state, for a routine that draws many numbers in one
// loop: it takes the state, steps a local copy (NextRandomOf in
// RandomJump.h) and puts it back, exactly as the same NextRandom calls
// would have left it.
uint32_t RandomState();
void SetRandomState(uint32_t state);

// One random shift per pixel, the same on all three channels. Draws one
// number per pixel in loop order. amplitude must be at least 1.
void NoiseRegion(const PixelRegion &region, int32_t amplitude);
// Draws from NextRandom like NoiseRegion and leaves it in the same state.
void NoiseRegionPlain(const PixelRegion &region, int32_t amplitude);

// The grain strength of the noise plug-ins for a setting: Amount * 2.25
// truncated, at least 1 (and at most the largest 32-bit value, so that no
// setting overflows).
int32_t NoiseStrength(int32_t amount);

// ---- blend --------------------------------------------------------------
int32_t OverlayChannel(int32_t a, int32_t b);
void OverlayRegions(const PixelRegion &region, const uint8_t *other);
void BlendRegions(const PixelRegion &region, const uint8_t *other, float factor);
void OverlayRegionsPlain(const PixelRegion &region, const uint8_t *other);
void BlendRegionsPlain(const PixelRegion &region, const uint8_t *other, float factor);

// Overlays the rectangle with a blurred (twice with `blur`), lifted copy of
// the picture. Returns false, with the picture untouched, when the copy
// cannot be allocated.
using BlurPass = bool (*)(const PixelRegion &region);
bool GlowOverlayRegion(const PixelRegion &region, int32_t lift, BlurPass blur);

// Lightens every one of `count` bytes by `lift` (0 or more), stopping at 255.
void LiftBytes(uint8_t *bytes, size_t count, int32_t lift);
void LiftBytesPlain(uint8_t *bytes, size_t count, int32_t lift);

// ---- blur ---------------------------------------------------------------
// One pass mixing every pixel towards its neighbours above, below, right
// and left (in that order) by the single-precision 0.2, truncating after
// each mix. NeighbourBlur reads the neighbours from an untouched copy and
// returns false, changing nothing, when the copy cannot be allocated.
// The three fast forms below do nothing at all once the host has asked the
// Filter call under way to stop (StopRequest.h).
bool NeighbourBlur(const PixelRegion &region);
// The same mixing done in place: the neighbours above and to the left are
// already smoothed when read, so the loop order decides the result.
bool NeighbourBlurInPlace(const PixelRegion &region);
// NeighbourBlur with the caller's scratch buffer of height * stride bytes,
// so that a caller making many passes takes its memory once, before the
// picture is first written. Gives exactly NeighbourBlur's result; only the
// scratch's first six rows are used, and its contents afterwards are of no
// use to the caller.
void NeighbourBlurUsing(const PixelRegion &region, uint8_t *scratch);
bool NeighbourBlurPlain(const PixelRegion &region);
// Order matters: x outer, y inner decides what the in-place pass reads.
bool NeighbourBlurInPlacePlain(const PixelRegion &region);
// Copies the whole picture into `scratch` (height * stride bytes), then
// blurs from it.
void NeighbourBlurUsingPlain(const PixelRegion &region, uint8_t *scratch);

// ---- helpers for the plug-ins -------------------------------------------
// The setting of a Filter call: params[0], or 0 without one.
inline int32_t SettingOf(const int32_t *params, int32_t count) { return params && count > 0 ? params[0] : 0; }

// What Properties answers from a plug-in's static table of parameter
// names: the name at `index`, or null past the end and for a negative index.
template <size_t N>
const char *ParameterNameAt(const char *const (&names)[N], int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[index] : nullptr;
}

// Size of a whole-picture buffer: height * stride bytes (0 for nonsense).
inline size_t PictureBytes(int32_t height, int32_t stride) {
    return height > 0 && stride > 0 ? static_cast<size_t>(height) * static_cast<size_t>(stride) : 0;
}

// Clamps to the channel range 0..255.
inline uint8_t ClampChannel(int64_t value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }
