// Tone routines, fast forms: each pixel changes by itself, so rows are
// walked in memory order, and a channel's new value depends on its old
// value alone (a lookup table for the contrast). The plain forms are in
// TonePlain.cpp.
#include <cstdint>

#include "Effects.h"

namespace {

// Calls change(byte pointer, count) on each row's run of rectangle bytes.
template <typename Change>
void ForEachRowRun(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height,
                   int32_t stride, Change change) {
    if (x0 >= x1 || y0 >= y1) return;
    const size_t count = (static_cast<size_t>(x1) - x0) * 3;
    for (uint32_t y = y0; y < y1; ++y) change(pixels + PixelOffset(x0, y, height, stride), count);
}

}  // namespace

void InvertRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                  int32_t stride) {
    ForEachRowRun(pixels, x0, y0, x1, y1, height, stride, [](uint8_t *run, size_t count) {
        for (size_t i = 0; i < count; ++i) run[i] = static_cast<uint8_t>(255 - run[i]);
    });
}

void OffsetRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                  int32_t stride, int32_t offset) {
    // Beyond +-255 every channel clamps the same way as at +-255.
    const int32_t shift = offset > 255 ? 255 : offset < -255 ? -255 : offset;
    ForEachRowRun(pixels, x0, y0, x1, y1, height, stride, [shift](uint8_t *run, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const int32_t v = run[i] + shift;
            run[i] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    });
}

void ContrastRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                    int32_t stride, float factor) {
    if (x0 >= x1 || y0 >= y1) return;
    // The defining double arithmetic, once per channel value.
    const double f = factor;
    uint8_t table[256];
    for (int v = 0; v < 256; ++v) {
        const double t = v < 128 ? 128.0 - static_cast<double>(128 - v) * f : static_cast<double>(v - 128) * f + 128.0;
        table[v] = ClampChannel(static_cast<int64_t>(t));
    }
    ForEachRowRun(pixels, x0, y0, x1, y1, height, stride, [&table](uint8_t *run, size_t count) {
        for (size_t i = 0; i < count; ++i) run[i] = table[run[i]];
    });
}
