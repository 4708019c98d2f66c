// SPDX-License-Identifier: GPL-3.0-or-later
// ViewSampling.h - the visible part of a photo at a scale, sampled to the
// view: each shown pixel takes the photo pixel under its middle, so above
// 100 % the photo's pixels are crisp squares, and only what is shown is
// ever touched.
#pragma once

#include <cstdint>

#include "Image.h"
#include "ViewZoom.h"

// `target` (3 bytes per pixel; its memory kept when it already has the
// size) becomes the width x height view of `source` at `scale` with the
// photo point `centre` at the view's middle. False, `target` unchanged,
// for an empty source or view.
bool SampleView(const Image &source, ViewCentre centre, double scale, uint32_t width, uint32_t height, Image &target);

// `target` (3 bytes per pixel; its memory kept when it already has the
// size) becomes the whole of `source` scaled to width x height, to the
// byte as the photo library's nearest scaling (ScalePicture) gives it, but
// reading only the pixels it shows: the fitted view of a 24-megapixel
// photo then costs a few milliseconds instead of a copy of the photo.
// False, `target` unchanged, for an empty source or size.
bool SampleScaled(const Image &source, uint32_t width, uint32_t height, Image &target);

// Along one axis of `count` shown pixels, the photo pixel (of photoLength)
// that shown pixel `index` takes: in the view SampleView makes (the one
// under its middle, held inside the photo), and in the scaled whole
// SampleScaled makes.
uint32_t ViewSourceIndex(uint32_t index, double centre, double scale, uint32_t count, uint32_t photoLength);
uint32_t ScaledSourceIndex(uint32_t index, uint32_t count, uint32_t photoLength);
