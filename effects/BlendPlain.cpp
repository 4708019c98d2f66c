// SPDX-License-Identifier: GPL-3.0-or-later
// The plain blend routines: combining a picture with a second one channel by channel.
#include "Effects.h"
#include "PlainRoutines.h"

void OverlayRegionsPlain(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    int32_t, int32_t height, int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(OverlayChannel(pixels[offset + channel], other[offset + channel]));
        }
}

void BlendRegionsPlain(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                  int32_t height, int32_t stride, float factor) {
    const double f = factor;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int p = pixels[offset + channel], o = other[offset + channel];
                pixels[offset + channel] = ClampChannel(static_cast<int64_t>(static_cast<double>(o - p) * f + p));
            }
        }
}

void LiftBytesPlain(uint8_t *bytes, size_t count, int32_t lift) {
    for (size_t i = 0; i < count; ++i) bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
}
