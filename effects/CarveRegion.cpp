// Carving: every pixel pushed away from its neighbours' mean by an amount
// that grows with its own brightness, the same push on all three
// channels, then smoothed.
#include <algorithm>
#include <cstring>

#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "PlainRoutines.h"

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

// The pushes as the reference form makes them: x outer, y inner, every
// mean read from a copy of the whole picture.
void CarvePushesPlain(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t height, int32_t stride) {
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
}

}  // namespace

// The reference form, written literally throughout, smoothing included.
void CarveRegionPlain(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t width, int32_t height, int32_t stride) {
    CarvePushesPlain(pixels, scratch, x0, y0, x1, y1, height, stride);
    NeighbourBlurInPlacePlain(pixels, x0, y0, x1, y1, width, height, stride);
}

namespace {

// Rows are worked in pieces of this many pixels, so that the products and
// pushes of a piece stay in the first-level cache.
constexpr size_t kPiecePixels = 256;

// (v - mean) * v for every byte. Deviation's (v - mean) * (v * 0.1f) is that
// product times 0.1f exactly: v * 0.1f takes at most 32 significant bits and
// (v - mean) 9 more, well within a double's 53, so no step rounds.
void ProductsOf(int32_t *__restrict products, const uint8_t *__restrict own, const uint8_t *__restrict means,
                size_t count) {
    for (size_t i = 0; i < count; ++i) products[i] = (own[i] - means[i]) * own[i];
}

// CarvePush for `count` pixels from their products: summed green, red,
// blue, each weighted as Deviation * weight.
void PushesOf(int32_t *__restrict pushes, const int32_t *__restrict products, size_t count) {
    for (size_t p = 0; p < count; ++p) {
        const double push = static_cast<double>(products[3 * p + 1]) * kTenth * kGreyGreen +
                            static_cast<double>(products[3 * p + 2]) * kTenth * kGreyRed +
                            static_cast<double>(products[3 * p]) * kTenth * kGreyBlue;
        pushes[p] = static_cast<int32_t>(push);
    }
}

void ApplyPushes(uint8_t *__restrict target, const uint8_t *__restrict own, const int32_t *__restrict pushes,
                 size_t count) {
    for (size_t p = 0; p < count; ++p)
        for (size_t channel = 0; channel < 3; ++channel) {
            const int32_t value = own[3 * p + channel] + pushes[p];
            target[3 * p + channel] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
}

void CarveRows(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1,
               uint32_t y1, int32_t height, int32_t stride) {
    ForEachNeighbourMeanRow(workspace, pixels, x0, y0, x1, y1, height, stride,
                            [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
                                int32_t products[3 * kPiecePixels], pushes[kPiecePixels];
                                for (size_t start = 0; start < n; start += 3 * kPiecePixels) {
                                    const size_t count = std::min(kPiecePixels, (n - start) / 3);
                                    ProductsOf(products, own + start, means + start, 3 * count);
                                    PushesOf(pushes, products, count);
                                    ApplyPushes(target + start, own + start, pushes, count);
                                }
                            });
}

}  // namespace

void CarveRegionUsing(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t width, int32_t height, int32_t stride) {
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (workspace.Ok())
        CarveRows(workspace, pixels, x0, y0, x1, y1, height, stride);
    else
        CarvePushesPlain(pixels, scratch, x0, y0, x1, y1, height, stride);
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
