// The two fixed steps of 10 on every channel.
#include "QuickEffects.h"
#include "RegionPixel.h"

namespace {
constexpr int kStep = 10;
}

void DarkenRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                  int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = RegionPixelAt(pixels, x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = pixel[channel] >= kStep ? static_cast<uint8_t>(pixel[channel] - kStep) : 0;
        }
}

void BrightenRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                    int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = RegionPixelAt(pixels, x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = pixel[channel] <= 255 - kStep ? static_cast<uint8_t>(pixel[channel] + kStep) : 255;
        }
}
