// Age: a warm monochrome made from each pixel's luminance.
#include <algorithm>

#include "QuickEffects.h"
#include "RegionPixel.h"

void AgeRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
               int32_t stride) {
    // Double-precision factors: grey 21 (luminance 20) must keep 21 in red
    // and green and 14 in blue, which the single-precision values would not.
    constexpr double kWarmFactor = 1.05;
    constexpr double kCoolFactor = 0.7;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = RegionPixelAt(pixels, x, y, height, stride);
            const int32_t luminance = LuminanceOf(pixel);
            const int32_t warm = std::min(static_cast<int32_t>(luminance * kWarmFactor), 255);
            const int32_t cool = static_cast<int32_t>(luminance * kCoolFactor);
            pixel[0] = static_cast<uint8_t>(cool);
            pixel[1] = static_cast<uint8_t>(warm);
            pixel[2] = static_cast<uint8_t>(warm);
        }
}
