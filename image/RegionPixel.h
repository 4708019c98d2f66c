// RegionPixel.h - where a pixel of a bare plug-in-layout buffer starts.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixel (x, y), y counted from the top, of a 3-byte bottom-up buffer.
inline uint8_t *RegionPixelAt(uint8_t *pixels, uint32_t x, uint32_t y, int32_t height, int32_t stride) {
    const int64_t row = static_cast<int64_t>(height) - 1 - y;
    return pixels + static_cast<ptrdiff_t>(x) * 3 + static_cast<ptrdiff_t>(row * stride);
}
