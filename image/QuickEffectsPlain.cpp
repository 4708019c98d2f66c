// SPDX-License-Identifier: GPL-3.0-or-later
// The quick effects pixel by pixel, x outer and y inner, as references.
#include <algorithm>

#include "GreyLevel.h"
#include "PixelRegion.h"
#include "QuickEffects.h"

namespace {

// Applies four effects in place to the pixels of a region, column by column. Each unpacks the
// region, finds a pixel through PixelOffset and rewrites its first three bytes. Enhancing alone
// takes two passes: MeasureLevels reads the whole region first, and the levels it returns then
// stay fixed while the channels are stretched, so measuring must end before the first write.
constexpr int kStep = 10;

struct Levels {
    uint32_t dark;    // mapped to 0
    uint32_t bright;  // mapped to about 255
};

// Pixels brighter than 140 and darker than 60 are averaged; the middle
// tones are not counted. The sums are 64-bit so that no photo overflows them.
Levels MeasureLevels(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    uint64_t brightSum = 0, brightCount = 0, darkSum = 0, darkCount = 0;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const int32_t luminance = GreyLevelOf(pixels + PixelOffset(x, y, height, stride));
            if (luminance > 140) {
                brightSum += static_cast<uint64_t>(luminance);
                ++brightCount;
            } else if (luminance < 60) {
                darkSum += static_cast<uint64_t>(luminance);
                ++darkCount;
            }
        }
    // A region with no bright or no dark pixels has a sum of 0, and a count of 1 avoids dividing
    // by zero. The clamp below then lifts a bright level of 0 to 1, because the gain divides by
    // it.
    brightCount = std::max<uint64_t>(brightCount, 1);
    darkCount = std::max<uint64_t>(darkCount, 1);
    return Levels{static_cast<uint32_t>(std::clamp<uint64_t>(darkSum / darkCount, 0, 60)),
                  static_cast<uint32_t>(std::clamp<uint64_t>(brightSum / brightCount, 1, 255))};
}

// With dark 30, bright 200 and a gain of about 1.334, value 100 stretches to 93 and ends at 97, 40
// % of the way there. The result lies between two values within 0..255, so it fits a byte.
uint8_t StretchChannel(int32_t value, const Levels &levels, double gain) {
    const int32_t stretched =
        std::clamp(static_cast<int32_t>((value - static_cast<int32_t>(levels.dark)) * gain), 0, 255);
    return static_cast<uint8_t>(value + (stretched - value) * static_cast<double>(0.4f));
}

}  // namespace

void EnhanceRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const Levels levels = MeasureLevels(region);
    const double oneOver255 = static_cast<double>(1.0f / 255.0f);
    // For dark 30 and bright 200 this is 1.275 + 0.059, about 1.334.
    const double gain = 255.0 / levels.bright + levels.dark * oneOver255 * 0.5;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) pixel[channel] = StretchChannel(pixel[channel], levels, gain);
        }
}

void AgeRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // Double-precision factors: grey 21 (luminance 20) must keep 21 in red
    // and green and 14 in blue, which the single-precision values would not.
    constexpr double kWarmFactor = 1.05;
    constexpr double kCoolFactor = 0.7;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            // Taken before the writes below, which replace the bytes it is computed from.
            const int32_t luminance = GreyLevelOf(pixel);
            // Grey 250 would give 262 and is cut to 255; the cool factor is below 1 and needs no
            // such cap.
            const int32_t warm = std::min(static_cast<int32_t>(luminance * kWarmFactor), 255);
            const int32_t cool = static_cast<int32_t>(luminance * kCoolFactor);
            pixel[0] = static_cast<uint8_t>(cool);
            pixel[1] = static_cast<uint8_t>(warm);
            pixel[2] = static_cast<uint8_t>(warm);
        }
}

void DarkenRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            // Comparing first keeps the byte from wrapping: 10 and 9 both become 0, where 9 - 10
            // would end as 255.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = pixel[channel] >= kStep ? static_cast<uint8_t>(pixel[channel] - kStep) : 0;
        }
}

void BrightenRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            // 245 reaches 255 by the addition; 246 would wrap to 0, so it is set to 255 instead.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = pixel[channel] <= 255 - kStep ? static_cast<uint8_t>(pixel[channel] + kStep) : 255;
        }
}
