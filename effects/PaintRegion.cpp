// SPDX-License-Identifier: GPL-3.0-or-later
// The paint routine of the thick-paint and crayon looks: posterize, then
// carve, on the same rectangle.
#include "LineAndPaint.h"
#include "PictureCopy.h"

void PaintRegionUsing(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t width, int32_t height, int32_t stride) {
    PosterizeRegionUsing(pixels, scratch, x0, y0, x1, y1, width, height, stride);
    CarveRegionUsing(pixels, scratch, x0, y0, x1, y1, width, height, stride);
}

bool PaintRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                 int32_t height, int32_t stride) {
    PictureCopy scratch(height, stride);
    if (!scratch.Ok()) return false;
    PaintRegionUsing(pixels, scratch.Data(), x0, y0, x1, y1, width, height, stride);
    return true;
}
