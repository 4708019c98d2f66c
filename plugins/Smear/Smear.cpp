// Smear: drags colour down the picture. Each column is walked from top to
// bottom with a running colour that follows the picture only partly
// (follow = 1 - Amount / 102), so every pixel keeps a trail of the colours
// above it.
#include <algorithm>
#include <limits>

#include "Effects.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

// Formed in double and rounded to single precision once: rounding the
// product on its own first gives other values for many Amounts.
float FollowFor(int32_t amount) {
    return static_cast<float>(1.0 - static_cast<double>(amount) * static_cast<double>(1.0f / 102.0f));
}

// r + (s - r) * follow, truncated. The running value is carried unclamped;
// above Amount 102 follow turns negative and the value would grow without
// bound, so it is held within the 32-bit range instead of overflowing.
int64_t FollowStep(int64_t running, int32_t target, float follow) {
    const double next = static_cast<double>(running) + static_cast<double>(target - running) * static_cast<double>(follow);
    const double lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::clamp(next, lowest, highest));
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const float follow = FollowFor(std::max(1, SettingOf(params, count)));
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return 0;  // taken before any write: the picture stays as it was
    for (uint32_t x = x0; x < x1; ++x) {
        // The trail starts at the picture's top row, also when the
        // rectangle starts lower down.
        const uint8_t *top = snapshot.Data() + PixelOffset(x, 0, height, stride);
        int64_t running[3] = {top[0], top[1], top[2]};
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                running[channel] = FollowStep(running[channel], snapshot.Data()[offset + channel], follow);
                pixels[offset + channel] = ClampChannel(running[channel]);
            }
        }
    }
    return 0;
}
