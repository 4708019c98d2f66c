// SPDX-License-Identifier: GPL-3.0-or-later
// TV: lays television scan lines over the picture. A copy lightened by 128
// has every odd row darkened to a fifth, is blurred (fewer passes for a
// higher Amount, so the lines get crisper) and is overlaid onto the picture.
#include <algorithm>
#include <iterator>

#include "ByteTableRow.h"
#include "Effects.h"
#include "PictureCopy.h"
#include "TwoThreads.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int32_t kLayerLift = 128;

// (255 - Amount * 2.25, at least 1) / 50: 5 passes at Amount 0, none from
// Amount 92 on. The setting is not clamped; 64 bits keep any value exact.
int64_t BlurPassesFor(int32_t amount) {
    const int64_t edge = static_cast<int64_t>(static_cast<double>(amount) * static_cast<double>(2.25f));
    const int64_t softness = 255 - edge;
    return (softness < 1 ? 1 : softness) / 50;
}

// The rows are those of the picture, not of the rectangle: a rectangle
// starting at an odd row begins with a dark line. Each pixel depends on
// itself only, so the rows go in memory order.
void DarkenOddRows(const PixelRegion &region) {
    const auto [layer, height, stride, x0, y0, x1, y1] = region;
    if (x0 >= x1) return;
    const size_t count = (static_cast<size_t>(x1) - x0) * 3;
    for (uint32_t y = y1; y-- > y0;) {
        if (y % 2 == 0) continue;
        uint8_t *row = layer + PixelOffset(x0, y, height, stride);
        for (size_t i = 0; i < count; ++i) row[i] = static_cast<uint8_t>(row[i] / 5);
    }
}

// With no blur pass each byte of the result depends only on the byte itself
// and on whether its row is odd: lifting, darkening and overlaying are one
// byte map for each kind of row. The maps are made by running the same
// steps on a small picture holding every byte value in an even and an odd
// row.
struct ScanLineMaps {
    uint8_t even[256];
    uint8_t odd[256];
};

ScanLineMaps MakeScanLineMaps() {
    constexpr uint32_t kWidth = 86, kHeight = 2;  // 258 bytes a row
    constexpr int32_t kStride = 260;
    uint8_t picture[kHeight * kStride] = {}, layer[kHeight * kStride];
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t i = 0; i < 3 * kWidth; ++i)
            picture[PixelOffset(0, y, kHeight, kStride) + i] = static_cast<uint8_t>(i);
    std::copy(std::begin(picture), std::end(picture), layer);
    const PixelRegion whole{picture, kHeight, kStride, 0, 0, kWidth, kHeight};
    OffsetRegion(RegionIn(layer, whole), kLayerLift);
    DarkenOddRows(RegionIn(layer, whole));
    OverlayRegions(whole, layer);
    ScanLineMaps maps{};
    std::copy_n(picture + PixelOffset(0, 0, kHeight, kStride), 256, maps.even);
    std::copy_n(picture + PixelOffset(0, 1, kHeight, kStride), 256, maps.odd);
    return maps;
}

void OverlayScanLinesInPlace(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return;
    const ScanLineMaps maps = MakeScanLineMaps();
    const size_t count = (static_cast<size_t>(x1) - x0) * 3;
    RunOnTwoThreads(y0, y1, count * (y1 - y0),
                    [&, pixels = pixels, height = height, stride = stride, x0 = x0](uint32_t first, uint32_t end) {
                        for (uint32_t y = end; y-- > first;)
                            ApplyByteTable(pixels + PixelOffset(x0, y, height, stride), count,
                                           y % 2 ? maps.odd : maps.even);
                    });
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int64_t passes = BlurPassesFor(SettingOf(params, count));
    if (passes == 0) {
        OverlayScanLinesInPlace(region);
        return 0;
    }
    // Both buffers are taken before the picture is written, so a failure
    // leaves it as it was.
    PictureCopy layer(pixels, height, stride);
    PictureCopy scratch(height, stride);
    if (!layer.Ok() || !scratch.Ok()) return 0;
    const PixelRegion onLayer = RegionIn(layer.Data(), region);
    OffsetRegion(onLayer, kLayerLift);
    DarkenOddRows(onLayer);
    for (int64_t pass = 0; pass < passes; ++pass) NeighbourBlurUsing(onLayer, scratch.Data());
    OverlayRegions(region, layer.Data());
    return 0;
}
