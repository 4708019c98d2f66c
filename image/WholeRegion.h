// WholeRegion.h - a whole picture as the region the effect routines take.
#pragma once

#include "Image.h"
#include "PixelRegion.h"

// Every pixel of `picture`. The routines work on 3-byte pixels: the
// caller hands them 3-byte pictures only.
inline PixelRegion WholeRegionOf(Image &picture) {
    return PixelRegion{
        picture.Pixels(), static_cast<int32_t>(picture.Height()), picture.Stride(), 0, 0, picture.Width(),
        picture.Height()};
}
