// SPDX-License-Identifier: GPL-3.0-or-later
// Impasto: thick brush paint; the paint routine run on the inverted
// picture, so its thresholds and relief act on the dark parts. No setting.
#include "LineAndPaint.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *,
                                         int32_t) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    // Taken before the first inversion, so that running out of memory
    // leaves the picture as it was.
    PictureCopy scratch(height, stride);
    if (!scratch.Ok()) return 0;
    InvertRegion(region);
    PaintRegionUsing(region, scratch.Data());
    InvertRegion(region);
    return 0;
}
