// The outline rendering shared by the line-drawing plug-ins: a glow, then
// an edge measure against the neighbours' mean, drawn dark on white.
#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"

namespace {

// A channel only counts as an edge when it stands this far (times 32)
// above its neighbours' mean, i.e. by 4 levels or more.
constexpr int32_t kEdgeThreshold = 120;
constexpr int32_t kEdgeGain = 32;
// Beyond this T every lift is 255 or more, which lifts every byte to white.
constexpr double kLargestUsefulT = 256.0;

// 255 - g for one pixel, g the grey level of its channels' edge strengths.
uint8_t MeasureEdge(const uint8_t *own, const NeighbourSums &sums) {
    int32_t strength[3];
    for (int channel = 0; channel < 3; ++channel) {
        const int32_t d = (own[channel] - NeighbourMean(sums, channel)) * kEdgeGain;
        strength[channel] = d < kEdgeThreshold ? 0 : d;
    }
    const double grey = kGreyGreen * strength[1] + kGreyRed * strength[2] + kGreyBlue * strength[0];
    return static_cast<uint8_t>(255 - ClampChannel(static_cast<int64_t>(grey)));
}

void DrawEdgesFrom(uint8_t *pixels, const uint8_t *snapshot, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                   int32_t height, int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(snapshot, x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            const uint8_t edge = MeasureEdge(snapshot + offset, sums);
            for (int channel = 0; channel < 3; ++channel) pixels[offset + channel] = edge;
        }
}

// 0.3 x (the edge strength of a difference d), and the same for red and
// blue: the products MeasureEdge forms, one table entry per difference.
struct EdgeWeightTable {
    double green[256], red[256], blue[256];
    EdgeWeightTable() {
        for (int32_t difference = 0; difference < 256; ++difference) {
            const int32_t d = difference * kEdgeGain;
            const int32_t strength = d < kEdgeThreshold ? 0 : d;
            green[difference] = kGreyGreen * strength;
            red[difference] = kGreyRed * strength;
            blue[difference] = kGreyBlue * strength;
        }
    }
};

void DrawEdgeRows(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1,
                  uint32_t y1, int32_t height, int32_t stride) {
    static const EdgeWeightTable weights;
    ForEachNeighbourMeanRow(
        workspace, pixels, x0, y0, x1, y1, height, stride,
        [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
            for (size_t i = 0; i < n; i += 3) {
                const int32_t blue = own[i] - means[i], green = own[i + 1] - means[i + 1],
                              red = own[i + 2] - means[i + 2];
                uint8_t edge = 255;
                // A difference below 4 gives no strength (and a negative one
                // none either): most pixels stop here.
                if (blue >= 4 || green >= 4 || red >= 4) {
                    const double grey = weights.green[green < 0 ? 0 : green] + weights.red[red < 0 ? 0 : red] +
                                        weights.blue[blue < 0 ? 0 : blue];
                    edge = static_cast<uint8_t>(255 - ClampChannel(static_cast<int64_t>(grey)));
                }
                target[i] = target[i + 1] = target[i + 2] = edge;
            }
        });
}

}  // namespace

bool OutlineEdgesRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                             int32_t height, int32_t stride) {
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;
    DrawEdgesFrom(pixels, snapshot.Data(), x0, y0, x1, y1, height, stride);
    return true;
}

bool OutlineEdgesRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                        int32_t height, int32_t stride) {
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    DrawEdgeRows(workspace, pixels, x0, y0, x1, y1, height, stride);
    return true;
}

OutlineLifts ChooseOutlineLifts(int32_t threshold) {
    const double scaled = static_cast<double>(threshold) * static_cast<double>(2.55f);
    const int32_t t = scaled < 1.0 ? 1 : scaled > kLargestUsefulT ? 256 : static_cast<int32_t>(scaled);
    if (t > 128) return {(t - 128) * 2, 255};
    return {0, t * 2};
}

bool OutlineRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                   int32_t height, int32_t stride, int32_t lift, BlurPass glowBlur) {
    // Taken first, so that running out of memory leaves the picture as it was.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    if (!GlowOverlayRegion(pixels, x0, y0, x1, y1, width, height, stride, lift, glowBlur)) return false;
    InvertRegion(pixels, x0, y0, x1, y1, width, height, stride);
    DrawEdgeRows(workspace, pixels, x0, y0, x1, y1, height, stride);
    NeighbourBlurInPlace(pixels, x0, y0, x1, y1, width, height, stride);
    return true;
}

void KeepDarkerRegion(uint8_t *pixels, const uint8_t *other, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                      int32_t, int32_t height, int32_t stride) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            const uint8_t darker = pixels[offset] < other[offset] ? pixels[offset] : other[offset];
            for (int channel = 0; channel < 3; ++channel) pixels[offset + channel] = darker;
        }
}
