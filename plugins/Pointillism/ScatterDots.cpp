// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScatterDots.h"

#include <algorithm>

#include "DotDraws.h"
#include "Effects.h"
#include "ExactLuminance.h"
#include "GreyLevel.h"
#include "MappedMemory.h"
#include "RandomJump.h"
#include "TransposeBytes.h"
#include "TwoThreads.h"
#include "VectorIntrinsics.h"

namespace {

void SetDot(uint8_t *pixel, int32_t value) { pixel[0] = pixel[1] = pixel[2] = static_cast<uint8_t>(value); }

// The thresholds, in drawing order (column by column), are applied in
// memory order a tile at a time: a tile's thresholds are first turned
// into rows.
constexpr uint32_t kTile = 64;

struct DotRectangle {
    uint8_t *pixels;
    uint32_t x0, y0, x1, y1;
    int32_t height, stride;
};

// 16 pixels a step: grey level, kept where the threshold is above it,
// white otherwise. `pixelsToEnd` counts the pixels to the rectangle's right
// edge, which bounds what may be read.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ApplyThresholdRow(uint8_t *row, const uint8_t *thresholds,
                                                                              uint32_t count, uint32_t pixelsToEnd) {
    const __m512i white = _mm512_set1_epi32(255);
    for (uint32_t start = 0; start < count; start += 16) {
        uint8_t *pixels = row + size_t{start} * 3;
        const uint32_t inRun = std::min(count - start, 16u);
        const __m512i grey = Luminances16Avx512(LoadSixteenPixels(pixels, pixelsToEnd - start));
        // A tile row has room for 16 thresholds from any start; those past
        // `count` only reach pixels that are not stored.
        const __m512i limit =
            _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(thresholds + start)));
        const __m512i value = _mm512_mask_blend_epi32(_mm512_cmpgt_epu32_mask(limit, grey), white, grey);
        StoreSixteenPixels(pixels, SixteenGreyPixels(value), inRun);
    }
    _mm256_zeroupper();
}

void ApplyThresholdBand(const DotRectangle &r, const uint8_t *thresholds, uint32_t yBegin, uint32_t yEnd) {
    const uint32_t rows = r.y1 - r.y0;
    uint8_t tile[kTile][kTile];
    for (uint32_t tx = r.x0; tx < r.x1; tx += kTile) {
        const uint32_t width = std::min(kTile, r.x1 - tx), height = yEnd - yBegin;
        for (uint32_t i = 0; i < width; i += 16)
            for (uint32_t j = 0; j < height; j += 16) {
                const uint8_t *columns = thresholds + size_t{tx + i - r.x0} * rows + (yBegin - r.y0 + j);
                if (i + 16 <= width && j + 16 <= height) {
                    Transpose16(columns, rows, &tile[j][i], kTile);
                    continue;
                }
                for (uint32_t c = 0; c < 16 && i + c < width; ++c)
                    for (uint32_t d = 0; d < 16 && j + d < height; ++d)
                        tile[j + d][i + c] = columns[c * size_t{rows} + d];
            }
        for (uint32_t j = height; j-- > 0;)
            ApplyThresholdRow(r.pixels + PixelOffset(tx, yBegin + j, r.height, r.stride), tile[j], width, r.x1 - tx);
    }
}

void ApplyThresholds(const DotRectangle &r, const uint8_t *thresholds) {
    const size_t bytes = size_t{r.x1 - r.x0} * 3 * (r.y1 - r.y0);
    RunOnTwoThreads(r.y0, r.y1, bytes, [&](uint32_t first, uint32_t end) {
        for (uint32_t yEnd = end; yEnd > first;) {
            const uint32_t yBegin = yEnd - std::min(kTile, yEnd - first);
            ApplyThresholdBand(r, thresholds, yBegin, yEnd);
            yEnd = yBegin;
        }
    });
}

}  // namespace

void ScatterDotsPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            const int32_t grey = GreyLevelOf(pixel);
            int32_t value = 255;
            if (NextRandom() % 100 > 10 && NextRandom() % 255 >= grey) value = grey;
            SetDot(pixel, value);
        }
}

// Where the processor allows, all thresholds are drawn first (DotDraws.h)
// and applied in memory order; otherwise the walk of the plain form runs
// with the generator's state held locally and the grey level in integers.
void ScatterDots(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return;
    if (CanDrawDotThresholds()) {
        const size_t pixelCount = size_t{x1 - x0} * (y1 - y0);
        const MappedBlock thresholds(pixelCount + 64);
        if (thresholds.Data()) {
            SetRandomState(DrawDotThresholds(RandomState(), pixelCount, thresholds.Data()));
            ApplyThresholds(DotRectangle{pixels, x0, y0, x1, y1, height, stride}, thresholds.Data());
            return;
        }
    }
    uint32_t state = RandomState();
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            const auto grey = static_cast<int32_t>(ExactLuminanceOf(pixel));
            int32_t value = 255;
            if (NextRandomOf(state) % 100 > 10 && NextRandomOf(state) % 255 >= grey) value = grey;
            SetDot(pixel, value);
        }
    SetRandomState(state);
}
