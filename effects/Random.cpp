// The plug-ins' random generator and the noise routine drawn from it.
#include "Effects.h"

namespace {
// One state per loaded plug-in and per thread. A trivially destructible
// thread_local keeps the library unloadable, so every load starts at 1.
thread_local uint32_t randomState = 1;
}  // namespace

int32_t NextRandom() {
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

// Order matters: one number is drawn per pixel, column by column.
void NoiseRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                 int32_t stride, int32_t amplitude) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const int32_t r = NextRandom() % amplitude;
            const int32_t delta = 2 * r - amplitude;
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + delta);
        }
}

int32_t NoiseStrength(int32_t amount) {
    const double strength = static_cast<double>(amount) * static_cast<double>(2.25f);
    if (strength < 1.0) return 1;
    if (strength >= 2147483647.0) return 2147483647;
    return static_cast<int32_t>(strength);
}
