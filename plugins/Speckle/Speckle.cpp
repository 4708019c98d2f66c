// Speckle: draws random grain on a black mask, blurs it into soft blots and
// darkens the picture by the mask. It never brightens.
#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int kBlurPasses = 10;

// Darkens every channel of the rectangle by the mask's blue byte times k.
void DarkenByMask(uint8_t *pixels, const uint8_t *mask, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                  int32_t height, int32_t stride, float k) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            const double darkening = mask[offset] * static_cast<double>(k);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(static_cast<int64_t>(pixels[offset + channel] - darkening));
        }
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t width, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const int32_t strength = NoiseStrength(SettingOf(params, count));
    const float k = static_cast<float>(strength * static_cast<double>(1.0f / 255.0f));
    PictureCopy mask(height, stride);
    PictureCopy scratch(height, stride);
    if (!mask.Ok() || !scratch.Ok()) return 0;
    // Only the positive shifts survive on black, leaving grey dots.
    NoiseRegion(mask.Data(), x0, y0, x1, y1, width, height, stride, strength);
    for (int pass = 0; pass < kBlurPasses; ++pass)
        NeighbourBlurUsing(mask.Data(), scratch.Data(), x0, y0, x1, y1, width, height, stride);
    DarkenByMask(pixels, mask.Data(), x0, y0, x1, y1, height, stride, k);
    return 0;
}
