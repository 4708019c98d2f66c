// Carving: every pixel pushed away from its neighbours' mean by an amount
// that grows with its own brightness, the same push on all three
// channels, then smoothed.
#include <cstring>

#include "LineAndPaint.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"

namespace {

const double kTenth = 0.1f;

// ((v - mean) * (v * 0.1)) for one channel.
double Deviation(const uint8_t *own, const NeighbourSums &sums, int channel) {
    const int32_t value = own[channel];
    return static_cast<double>(value - NeighbourMean(sums, channel)) * (value * kTenth);
}

// Summed green, red, blue in that order; the order fixes the rounding.
int32_t CarvePush(const uint8_t *own, const NeighbourSums &sums) {
    const double push = Deviation(own, sums, 1) * kGreyGreen + Deviation(own, sums, 2) * kGreyRed +
                        Deviation(own, sums, 0) * kGreyBlue;
    return static_cast<int32_t>(push);
}

}  // namespace

void CarveRegionUsing(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t width, int32_t height, int32_t stride) {
    std::memcpy(scratch, pixels, PictureBytes(height, stride));
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(scratch, x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            const int32_t push = CarvePush(scratch + offset, sums);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(static_cast<int64_t>(scratch[offset + channel]) + push);
        }
    NeighbourBlurInPlace(pixels, x0, y0, x1, y1, width, height, stride);
}

bool CarveRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                 int32_t height, int32_t stride) {
    PictureCopy scratch(height, stride);
    if (!scratch.Ok()) return false;
    CarveRegionUsing(pixels, scratch.Data(), x0, y0, x1, y1, width, height, stride);
    return true;
}
