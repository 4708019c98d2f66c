// SPDX-License-Identifier: GPL-3.0-or-later
// The plain blur routines: every pixel mixed successively towards its four direct
// neighbours (above, below, right, left) by the single-precision 0.2.
#include <cstring>

#include "Effects.h"
#include "PictureCopy.h"

namespace {

const double kMix = 0.2f;  // exactly 0.20000000298023223876953125

// c <- (n - c) * k + c in double precision, truncated.
inline int32_t MixTowards(int32_t c, int32_t n) { return static_cast<int32_t>(static_cast<double>(n - c) * kMix + c); }

// Computes one blurred pixel of the rectangle, reading itself and its
// neighbours from `from`, and stores it into `target` (which may be the
// same buffer: then the pass works in place).
inline void BlurPixel(const PixelRegion &from, uint8_t *target, uint32_t x, uint32_t y) {
    const auto [source, height, stride, x0, y0, x1, y1] = from;
    const size_t offset = PixelOffset(x, y, height, stride);
    int32_t value[3] = {source[offset], source[offset + 1], source[offset + 2]};
    auto mix = [&, source = source](size_t neighbour) {
        for (int channel = 0; channel < 3; ++channel)
            value[channel] = MixTowards(value[channel], source[neighbour + channel]);
    };
    if (y > y0) mix(PixelOffset(x, y - 1, height, stride));
    if (y < y1 - 1) mix(PixelOffset(x, y + 1, height, stride));
    if (x < x1 - 1) mix(PixelOffset(x + 1, y, height, stride));
    if (x > x0) mix(PixelOffset(x - 1, y, height, stride));
    for (int channel = 0; channel < 3; ++channel) target[offset + channel] = ClampChannel(value[channel]);
}

}  // namespace

bool NeighbourBlurPlain(const PixelRegion &region) {
    PictureCopy copy(region.height, region.stride);
    if (!copy.Ok()) return false;
    NeighbourBlurUsingPlain(region, copy.Data());
    return true;
}

void NeighbourBlurUsingPlain(const PixelRegion &region, uint8_t *scratch) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    std::memcpy(scratch, pixels, PictureBytes(height, stride));
    const PixelRegion source = RegionIn(scratch, region);
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) BlurPixel(source, pixels, x, y);
}

// Order matters: the neighbours above and to the left are read after this
// pass has already smoothed them.
bool NeighbourBlurInPlacePlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) BlurPixel(region, pixels, x, y);
    return true;
}
