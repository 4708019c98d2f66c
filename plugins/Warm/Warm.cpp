// SPDX-License-Identifier: GPL-3.0-or-later
// Warm: overlays the picture with a softly blurred copy of itself,
// lightened by 20 levels and flattened to two thirds of its contrast.
#include "ByteTableRow.h"
#include "Effects.h"
#include "PictureCopy.h"
#include "TwoThreads.h"
#include "VelmoraFilter.h"

namespace {

constexpr int kBlurPasses = 15;
constexpr int32_t kLift = 20;
constexpr double kFlatten = 0.66666666666666663;  // 2/3 in double precision

// Moves every byte towards 128 to two thirds of its distance, truncated.
void FlattenBytes(uint8_t *bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const int32_t v = bytes[i];
        const double t = v < 128 ? 128 - (128 - v) * kFlatten : (v - 128) * kFlatten + 128;
        bytes[i] = static_cast<uint8_t>(static_cast<int32_t>(t));
    }
}

// Lifting and then flattening map each byte value to one other, so both
// are formed once on the 256 values by the same two steps and applied to
// the layer as one table, the layer's two halves on two threads.
void LiftAndFlatten(uint8_t *layer, size_t bytes) {
    uint8_t table[256];
    for (int32_t value = 0; value < 256; ++value) table[value] = static_cast<uint8_t>(value);
    LiftBytes(table, sizeof table, kLift);
    FlattenBytes(table, sizeof table);
    const size_t half = bytes / 2;
    RunOnTwoThreads(0, 2, bytes, [&](uint32_t first, uint32_t end) {
        const size_t begin = first == 0 ? 0 : half, stop = end == 2 ? bytes : half;
        ApplyByteTable(layer + begin, stop - begin, table);
    });
}

}  // namespace

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *,
                                         int32_t) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    PictureCopy layer(pixels, height, stride);
    if (!layer.Ok()) return 0;
    for (int pass = 0; pass < kBlurPasses; ++pass) NeighbourBlurInPlace(RegionIn(layer.Data(), region));
    LiftAndFlatten(layer.Data(), layer.Bytes());
    OverlayRegions(region, layer.Data());
    return 0;
}
