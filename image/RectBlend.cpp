// SPDX-License-Identifier: GPL-3.0-or-later
#include "RectBlend.h"

#include <algorithm>

namespace {

// Both fills clip the rectangle to the picture, stop if nothing is left, and blend the remaining
// pixels in place through Blend. Apply checks no bounds itself, so it relies on that clipping to
// stay inside the pixel memory.
struct Blend {
    uint8_t red, green, blue, opacity;

    uint8_t Channel(uint8_t old, uint8_t colour) const {
        // The difference is a signed int, so it may be negative: old 100, colour 200, opacity 128
        // gives 200 + (-12800 / 255) = 150.
        return static_cast<uint8_t>(colour + (old - colour) * opacity / 255);
    }

    void Apply(Image &picture, int64_t x, int64_t y) const {
        uint8_t *pixel = picture.Pixels() + picture.OffsetOf(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        pixel[0] = Channel(pixel[0], blue);
        pixel[1] = Channel(pixel[1], green);
        pixel[2] = Channel(pixel[2], red);
    }
};

// The rectangle's pixels that lie inside the picture.
struct Clip {
    int64_t left, top, right, bottom;
    bool IsEmpty() const { return left >= right || top >= bottom; }
};

Clip ClipToPicture(const Image &picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Compared in 64 bits, so negative coordinates stay negative; a rectangle wholly outside comes
    // out with left >= right or top >= bottom.
    return Clip{std::max<int64_t>(x0, 0), std::max<int64_t>(y0, 0), std::min<int64_t>(x1, picture.Width()),
                std::min<int64_t>(y1, picture.Height())};
}

}  // namespace

void FillRectBlend(Image &picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t red, uint8_t green,
                   uint8_t blue, uint8_t opacity) {
    const Clip clip = ClipToPicture(picture, x0, y0, x1, y1);
    if (!picture.IsValid() || clip.IsEmpty()) return;
    const Blend blend{red, green, blue, opacity};
    for (int64_t x = clip.left; x < clip.right; ++x)
        for (int64_t y = clip.top; y < clip.bottom; ++y) blend.Apply(picture, x, y);
}

void FrameRectBlend(Image &picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t opacity) {
    const Clip clip = ClipToPicture(picture, x0, y0, x1, y1);
    if (!picture.IsValid() || clip.IsEmpty()) return;
    const Blend blend{red, green, blue, opacity};
    // Taken from the unclipped corner, so a side beyond the picture is not drawn along its edge:
    // with x1 = 120 and width 100, lastX is 119 and no right border appears.
    const int64_t lastX = static_cast<int64_t>(x1) - 1, lastY = static_cast<int64_t>(y1) - 1;
    for (int64_t x = clip.left; x < clip.right; ++x)
        for (int64_t y = clip.top; y < clip.bottom; ++y)
            if (x == x0 || x == lastX || y == y0 || y == lastY) blend.Apply(picture, x, y);
}
