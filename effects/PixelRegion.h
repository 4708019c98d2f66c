/*
 * PixelRegion.h - a rectangle of a picture in the plug-in layout, as one
 * value: what every effect routine takes.
 *
 *   - pixels: the picture's buffer. 3 bytes per pixel (blue, green, red),
 *     rows bottom-up, each `stride` bytes long, `height` rows.
 *   - Pixel (x, y), y counted from the top, starts at byte
 *     x * 3 + (height - 1 - y) * stride (PixelOffset).
 *   - The rectangle is x0 <= x < x1, y0 <= y < y1; an empty range
 *     (x0 >= x1 or y0 >= y1) changes nothing.
 *
 * The struct is plain C, so it means the same on both sides of a C
 * boundary; the helpers below it are C++.
 */
#ifndef VELMORA_PIXEL_REGION_H
#define VELMORA_PIXEL_REGION_H

#include <stddef.h>
#include <stdint.h>

typedef struct PixelRegion {
    uint8_t *pixels;
    int32_t height;
    int32_t stride;
    uint32_t x0, y0, x1, y1;
} PixelRegion;

#ifdef __cplusplus

#include <type_traits>

static_assert(std::is_standard_layout_v<PixelRegion> && std::is_trivially_copyable_v<PixelRegion>);

// Byte offset of pixel (x, y), y counted from the top, in a bottom-up
// buffer of `height` rows of `stride` bytes with `bytesPerPixel` bytes per
// pixel. The caller keeps the coordinates inside the picture.
inline size_t PixelOffset(uint32_t x, uint32_t y, int32_t height, int32_t stride, uint32_t bytesPerPixel = 3) {
    return static_cast<size_t>(x) * bytesPerPixel + static_cast<size_t>(height - 1 - static_cast<int64_t>(y)) * stride;
}

inline size_t PixelOffset(const PixelRegion &region, uint32_t x, uint32_t y) {
    return PixelOffset(x, y, region.height, region.stride);
}

inline bool IsEmpty(const PixelRegion &region) { return region.x0 >= region.x1 || region.y0 >= region.y1; }

// The same rectangle of another buffer of the same geometry (a copy, a
// layer, a mask).
inline PixelRegion RegionIn(uint8_t *pixels, const PixelRegion &region) {
    PixelRegion other = region;
    other.pixels = pixels;
    return other;
}

#endif

#endif
