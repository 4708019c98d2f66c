// SPDX-License-Identifier: GPL-3.0-or-later
// PreviewSample.h - the part of the working picture a preview shows.
//
// A picture that does not fit 210 x 210 on both sides gives a sample of
// 210 x 210, unless one side is below 210: then the sample takes the size
// the picture has when shrunk in proportion until it fits. Either way the
// sample holds the picture's central block at its real size, never scaled.
#pragma once

#include <cstdint>

#include "Image.h"

constexpr uint32_t kLargestPreviewSide = 210;

struct SampleArea {
    uint32_t left, top, width, height;
    bool operator==(const SampleArea &) const = default;
};

// Where the sample of a picture of the given size comes from.
SampleArea ChooseSampleArea(uint32_t pictureWidth, uint32_t pictureHeight);

// Makes `sample` a 3-byte copy of that area of `working`; false when the
// picture is empty or memory runs out.
bool TakeSample(const Image &working, Image &sample);
// The same for a given area (which must lie within the picture).
bool TakeSampleOf(const Image &working, const SampleArea &area, Image &sample);

// The area moved by (dx, dy) pixels of the picture, held within it.
SampleArea MovedSampleArea(const SampleArea &area, int64_t dx, int64_t dy, uint32_t pictureWidth,
                           uint32_t pictureHeight);
// The area with its centre at (x, y) of the picture, held within it.
SampleArea CentredSampleArea(const SampleArea &area, int64_t x, int64_t y, uint32_t pictureWidth,
                             uint32_t pictureHeight);
