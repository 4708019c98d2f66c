// SPDX-License-Identifier: GPL-3.0-or-later
// The paint routine of the thick-paint and crayon looks: posterize, then
// carve, on the same rectangle.
#include "LineAndPaint.h"
#include "PictureCopy.h"

void PaintRegionUsing(const PixelRegion &region, uint8_t *scratch) {
    PosterizeRegionUsing(region, scratch);
    CarveRegionUsing(region, scratch);
}

bool PaintRegion(const PixelRegion &region) {
    PictureCopy scratch(region.height, region.stride);
    if (!scratch.Ok()) return false;
    PaintRegionUsing(region, scratch.Data());
    return true;
}
