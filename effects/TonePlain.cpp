// SPDX-License-Identifier: GPL-3.0-or-later
// The plain tone routines: each pixel changes by itself, without its neighbours.
#include "Effects.h"

void InvertRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            // All three channels are mirrored the same way, so their order in the pixel does not
            // matter: 0 becomes 255 and 200 becomes 55.
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = static_cast<uint8_t>(255 - pixel[channel]);
        }
}

void OffsetRegionPlain(const PixelRegion &region, int32_t offset) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            // The sum is taken in 64 bits, so even the largest int32_t offset cannot overflow
            // before the clamp; no limiting of the offset is needed first.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + offset);
        }
}

void ContrastRegionPlain(const PixelRegion &region, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const double f = factor;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int v = pixel[channel];
                // This is the same expression FillContrastTable evaluates, here once per channel
                // byte; changing one without the other would make the two forms differ. With a
                // factor of 2, 100 gives 128 - 56 = 72, and 200 gives 272, which clamps to 255.
                const double t =
                    v < 128 ? 128.0 - static_cast<double>(128 - v) * f : static_cast<double>(v - 128) * f + 128.0;
                pixel[channel] = ClampChannel(static_cast<int64_t>(t));
            }
        }
}
