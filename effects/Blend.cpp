// Blend routines, fast forms: combining a picture with a second one channel
// by channel, rows walked in memory order. The plain forms of the region
// routines are in BlendPlain.cpp.
#include <cmath>

#include "Effects.h"
#include "PictureCopy.h"

namespace {

// Calls combine(byte pointer, other's byte pointer, count) on each row's
// run of rectangle bytes.
template <typename Combine>
void ForEachRowRunPair(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                       int32_t height, int32_t stride, Combine combine) {
    if (x0 >= x1 || y0 >= y1) return;
    const size_t count = (static_cast<size_t>(x1) - x0) * 3;
    for (uint32_t y = y0; y < y1; ++y) {
        const size_t offset = PixelOffset(x0, y, height, stride);
        combine(pixels + offset, other + offset, count);
    }
}

}  // namespace

int32_t OverlayChannel(int32_t a, int32_t b) {
    if (a < 128) return (a * b) >> 7;
    return 255 - (((255 - b) * (255 - a)) >> 7);
}

void OverlayRegions(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                    int32_t, int32_t height, int32_t stride) {
    ForEachRowRunPair(pixels, other, x0, y0, x1, y1, height, stride,
                      [](uint8_t *run, const uint8_t *over, size_t count) {
                          // Both branches lie in 0..255, so no clamp is needed.
                          for (size_t i = 0; i < count; ++i) {
                              const uint16_t a = run[i], b = over[i];
                              const uint16_t dark = static_cast<uint16_t>((a * b) >> 7);
                              const uint16_t light =
                                  static_cast<uint16_t>(255 - (((255 - b) * (255 - a)) >> 7));
                              run[i] = static_cast<uint8_t>(a < 128 ? dark : light);
                          }
                      });
}

void BlendRegions(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                  int32_t height, int32_t stride, float factor) {
    if (x0 >= x1 || y0 >= y1) return;
    // (o - p) * f + p in double, truncated and clamped, is p + floor((o - p) * f)
    // clamped: the product is exact, adding the whole number p moves it by
    // whole numbers, and where truncation and floor differ (a sum between -1
    // and 0) both clamp to 0. The floors are taken once per difference and
    // held within +-1024, which clamps the same as any larger value.
    const double f = factor;
    int16_t steps[511];
    for (int d = -255; d <= 255; ++d) {
        const double step = std::floor(static_cast<double>(d) * f);
        steps[d + 255] = static_cast<int16_t>(step < -1024.0 ? -1024.0 : step > 1024.0 ? 1024.0 : step);
    }
    ForEachRowRunPair(pixels, other, x0, y0, x1, y1, height, stride,
                      [&steps](uint8_t *run, const uint8_t *over, size_t count) {
                          for (size_t i = 0; i < count; ++i) {
                              const int32_t v = run[i] + steps[over[i] - run[i] + 255];
                              run[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
                          }
                      });
}

bool GlowOverlayRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                       int32_t height, int32_t stride, int32_t lift, BlurPass blur) {
    PictureCopy copy(pixels, height, stride);
    if (!copy.Ok()) return false;
    uint8_t *layer = copy.Data();
    // A blur that cannot take its own buffer fails before the picture is
    // written, so the picture stays as it was.
    if (!blur(layer, x0, y0, x1, y1, width, height, stride)) return false;
    if (!blur(layer, x0, y0, x1, y1, width, height, stride)) return false;
    LiftBytes(layer, copy.Bytes(), lift);
    OverlayRegions(pixels, layer, x0, y0, x1, y1, width, height, stride);
    return true;
}

void LiftBytes(uint8_t *bytes, size_t count, int32_t lift) {
    for (size_t i = 0; i < count; ++i) bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
}
