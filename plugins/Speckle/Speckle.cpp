// SPDX-License-Identifier: GPL-3.0-or-later
// Speckle: draws random grain on a black mask, blurs it into soft blots and
// darkens the picture by the mask. It never brightens.
#include <cmath>

#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 10;

// Darkens every channel of the rectangle by the mask's blue byte times k.
// p - m * k truncated and kept at 0 or above is p - ceil(m * k) kept at 0
// or above: the product is exact in double (k >= 0 has 24 bits), and where
// p - m * k is negative both give 0. So each mask value m takes off a whole
// number, looked up once per call; rows go in memory order.
void DarkenByMask(const PixelRegion &region, const uint8_t *mask, float k) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return;
    uint16_t takeOff[256];
    for (int m = 0; m < 256; ++m) {
        const double darkening = std::ceil(m * static_cast<double>(k));
        takeOff[m] = static_cast<uint16_t>(darkening > 255.0 ? 256 : darkening);
    }
    for (uint32_t y = y1; y-- > y0;) {
        const size_t start = PixelOffset(x0, y, height, stride);
        uint8_t *row = pixels + start;
        const uint8_t *maskRow = mask + start;
        for (uint32_t i = 0; i < (x1 - x0) * 3; i += 3) {
            const uint16_t amount = takeOff[maskRow[i]];
            for (int channel = 0; channel < 3; ++channel)
                row[i + channel] = row[i + channel] > amount ? static_cast<uint8_t>(row[i + channel] - amount) : 0;
        }
    }
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t strength = NoiseStrength(SettingOf(params, count));
    const float k = static_cast<float>(strength * static_cast<double>(1.0f / 255.0f));
    PictureCopy mask(height, stride);
    PictureCopy scratch(height, stride);
    if (!mask.Ok() || !scratch.Ok()) return 0;
    // Only the positive shifts survive on black, leaving grey dots.
    NoiseRegion(RegionIn(mask.Data(), region), strength);
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurUsing(RegionIn(mask.Data(), region), scratch.Data());
    DarkenByMask(region, mask.Data(), k);
    return 0;
}
