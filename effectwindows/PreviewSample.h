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
