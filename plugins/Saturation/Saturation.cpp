// Saturation: moves every pixel towards its own grey level by Amount
// percent; 0 keeps the colours, 100 turns the picture grey.
#include <algorithm>

#include "Effects.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

// Each pixel depends only on itself; all three new channels come from the
// pixel's old values.
void SaturationRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                      int32_t stride, float factor) {
    const double f = factor;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            const int32_t blue = pixel[0], green = pixel[1], red = pixel[2];
            // Green weighs 0.3 and red 0.59, as everywhere in the program.
            const int32_t grey = static_cast<int32_t>(static_cast<double>(0.3f) * green +
                                                      static_cast<double>(0.59f) * red +
                                                      static_cast<double>(0.11f) * blue);
            const int32_t old[3] = {blue, green, red};
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(
                    static_cast<int64_t>(old[channel] + static_cast<double>(grey - old[channel]) * f));
        }
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t width, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const int32_t amount = std::max(0, SettingOf(params, count));
    const float factor = static_cast<float>(static_cast<double>(amount) * static_cast<double>(0.01f));
    SaturationRegion(pixels, x0, y0, x1, y1, width, height, stride, factor);
    return 0;
}
