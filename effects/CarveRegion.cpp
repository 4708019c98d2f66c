// Carving: every pixel pushed away from its neighbours' mean by an amount
// that grows with its own brightness, the same push on all three
// channels, then smoothed.
#include <cstring>

#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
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

// The reference form: x outer, y inner, every mean read from a copy of
// the whole picture.
void CarveRegionPlain(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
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

namespace {

// v * 0.1 for every channel value, formed exactly as Deviation forms it.
struct TenthTable {
    double of[256];
    TenthTable() {
        for (int32_t value = 0; value < 256; ++value) of[value] = value * kTenth;
    }
};

void CarveRows(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1,
               uint32_t y1, int32_t height, int32_t stride) {
    static const TenthTable tenth;
    ForEachNeighbourMeanRow(
        workspace, pixels, x0, y0, x1, y1, height, stride,
        [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
            for (size_t i = 0; i < n; i += 3) {
                const int32_t blue = own[i], green = own[i + 1], red = own[i + 2];
                // Summed green, red, blue in that order, as in CarvePush.
                const double push = static_cast<double>(green - means[i + 1]) * tenth.of[green] * kGreyGreen +
                                    static_cast<double>(red - means[i + 2]) * tenth.of[red] * kGreyRed +
                                    static_cast<double>(blue - means[i]) * tenth.of[blue] * kGreyBlue;
                const int64_t shift = static_cast<int32_t>(push);
                target[i] = ClampChannel(blue + shift);
                target[i + 1] = ClampChannel(green + shift);
                target[i + 2] = ClampChannel(red + shift);
            }
        });
}

}  // namespace

void CarveRegionUsing(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t width, int32_t height, int32_t stride) {
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) {
        CarveRegionPlain(pixels, scratch, x0, y0, x1, y1, width, height, stride);
        return;
    }
    CarveRows(workspace, pixels, x0, y0, x1, y1, height, stride);
    NeighbourBlurInPlace(pixels, x0, y0, x1, y1, width, height, stride);
}

bool CarveRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                 int32_t height, int32_t stride) {
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    CarveRows(workspace, pixels, x0, y0, x1, y1, height, stride);
    NeighbourBlurInPlace(pixels, x0, y0, x1, y1, width, height, stride);
    return true;
}
