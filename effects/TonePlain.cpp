// SPDX-License-Identifier: GPL-3.0-or-later
// The plain tone routines: each pixel changes by itself, without its neighbours.
#include "Effects.h"
#include "PlainRoutines.h"

void InvertRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                  int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = static_cast<uint8_t>(255 - pixel[channel]);
        }
}

void OffsetRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                  int32_t stride, int32_t offset) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + offset);
        }
}

void ContrastRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                    int32_t stride, float factor) {
    const double f = factor;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int v = pixel[channel];
                const double t = v < 128 ? 128.0 - static_cast<double>(128 - v) * f : static_cast<double>(v - 128) * f + 128.0;
                pixel[channel] = ClampChannel(static_cast<int64_t>(t));
            }
        }
}
