// SPDX-License-Identifier: GPL-3.0-or-later
// The plain blend routines: combining a picture with a second one channel by channel.
#include "Effects.h"

// Walks column by column, but each pixel uses only its own bytes in the two pictures, so the order
// has no effect on the result. `other` must have the picture's height and stride, since one offset
// serves both.
void OverlayRegionsPlain(const PixelRegion &region, const uint8_t *other) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] =
                    ClampChannel(OverlayChannel(pixels[offset + channel], other[offset + channel]));
        }
}

void BlendRegionsPlain(const PixelRegion &region, const uint8_t *other, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // The factor is widened first so that the whole calculation is done in double, as in
    // BlendRunInDouble.
    const double f = factor;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int p = pixels[offset + channel], o = other[offset + channel];
                // Truncation happens once, on the full sum, and the clamp follows it. With p = 10,
                // o = 13 and a factor of 0.5 the sum 11.5 becomes 11; with o = 200 and a factor of
                // -1 the sum -180 becomes 0.
                pixels[offset + channel] = ClampChannel(static_cast<int64_t>(static_cast<double>(o - p) * f + p));
            }
        }
}

void LiftBytesPlain(uint8_t *bytes, size_t count, int32_t lift) {
    for (size_t i = 0; i < count; ++i) bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
}
