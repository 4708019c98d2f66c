// Sharpen: every channel is pushed away from the mean of its (up to eight)
// neighbours inside the rectangle by its own difference from that mean:
// 2c - mean, clamped. No setting.
#include "Effects.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t, int32_t height, int32_t stride, const int32_t *, int32_t) {
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return 0;  // taken before any write: the picture stays as it was
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(snapshot.Data(), x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                const int32_t own = snapshot.Data()[offset + channel];
                pixels[offset + channel] = ClampChannel(2 * own - NeighbourMean(sums, channel));
            }
        }
    return 0;
}
