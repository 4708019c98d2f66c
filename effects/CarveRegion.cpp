// SPDX-License-Identifier: GPL-3.0-or-later
// Carving: every pixel pushed away from its neighbours' mean by an amount
// that grows with its own brightness, the same push on all three
// channels, then smoothed.
#include <algorithm>
#include <cstring>

#include "Effects.h"
#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "VectorIntrinsics.h"

namespace {

const double kTenth = 0.1f;

// ((v - mean) * (v * 0.1)) for one channel.
double Deviation(const uint8_t *own, const NeighbourSums &sums, int channel) {
    const int32_t value = own[channel];
    return static_cast<double>(value - NeighbourMean(sums, channel)) * (value * kTenth);
}

// Summed green, red, blue in that order; the order fixes the rounding.
int32_t CarvePush(const uint8_t *own, const NeighbourSums &sums) {
    const double push =
        Deviation(own, sums, 1) * kGreyGreen + Deviation(own, sums, 2) * kGreyRed + Deviation(own, sums, 0) * kGreyBlue;
    return static_cast<int32_t>(push);
}

// The pushes as the reference form makes them: x outer, y inner, every
// mean read from a copy of the whole picture.
void CarvePushesPlain(const PixelRegion &region, uint8_t *scratch) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const PixelRegion source = RegionIn(scratch, region);
    std::memcpy(scratch, pixels, PictureBytes(height, stride));
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            const int32_t push = CarvePush(scratch + offset, sums);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(static_cast<int64_t>(scratch[offset + channel]) + push);
        }
}

}  // namespace

// The reference form, written literally throughout, smoothing included.
void CarveRegionPlain(const PixelRegion &region, uint8_t *scratch) {
    CarvePushesPlain(region, scratch);
    NeighbourBlurInPlacePlain(region);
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

// The three steps above for eight pixels at a time in AVX2, the same
// double products in the same order. Reads 32 bytes from each of `own` and
// `means` (8 past the pixels), which the row buffers allow; writes only
// the pixels' 24 bytes.
// Byte c of each pixel, pixels 0-3 in the low half and 4-7 in the high
// half (as `spread` below lays them out), in 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i ChannelLanes(__m256i pixels, int c) {
    const auto b = static_cast<char>(c);
    const __m256i pick = _mm256_setr_epi8(b, -1, -1, -1, b + 3, -1, -1, -1, b + 6, -1, -1, -1, b + 9, -1, -1, -1, b, -1,
                                          -1, -1, b + 3, -1, -1, -1, b + 6, -1, -1, -1, b + 9, -1, -1, -1);
    return _mm256_shuffle_epi8(pixels, pick);
}

// PushesOf's sum for four pixels' products.
__attribute__((target("avx2"))) inline __m128i PushesOfFour(__m128i blue, __m128i green, __m128i red) {
    const __m256d tenth = _mm256_set1_pd(kTenth);
    const __m256d g = _mm256_mul_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(green), tenth), _mm256_set1_pd(kGreyGreen));
    const __m256d r = _mm256_mul_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(red), tenth), _mm256_set1_pd(kGreyRed));
    const __m256d b = _mm256_mul_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(blue), tenth), _mm256_set1_pd(kGreyBlue));
    return _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_add_pd(g, r), b));
}

__attribute__((target("avx2"))) void CarveEightPixels(uint8_t *target, const uint8_t *own, const uint8_t *means) {
    // Pixels 0-3 to the low half and pixels 4-7 (from byte 12) to the high half.
    const __m256i spread = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
    const __m256i ownBytes =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(own)), spread);
    const __m256i meanBytes =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(means)), spread);
    __m256i value[3], product[3];
    for (int c = 0; c < 3; ++c) {
        value[c] = ChannelLanes(ownBytes, c);
        product[c] = _mm256_mullo_epi32(_mm256_sub_epi32(value[c], ChannelLanes(meanBytes, c)), value[c]);
    }
    const __m256i push =
        _mm256_setr_m128i(PushesOfFour(_mm256_castsi256_si128(product[0]), _mm256_castsi256_si128(product[1]),
                                       _mm256_castsi256_si128(product[2])),
                          PushesOfFour(_mm256_extracti128_si256(product[0], 1), _mm256_extracti128_si256(product[1], 1),
                                       _mm256_extracti128_si256(product[2], 1)));
    const __m256i zero = _mm256_setzero_si256(), top = _mm256_set1_epi32(255);
    __m256i packed = zero;
    for (int c = 0; c < 3; ++c) {
        const __m256i moved = _mm256_min_epi32(_mm256_max_epi32(_mm256_add_epi32(value[c], push), zero), top);
        packed = _mm256_or_si256(packed, _mm256_slli_epi32(moved, 8 * c));
    }
    const __m256i packLanes = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                               8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i joined =
        _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(packed, packLanes), _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(target), _mm256_castsi256_si128(joined));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(target + 16), _mm256_extracti128_si256(joined, 1));
}

__attribute__((target("avx2"))) size_t CarvePiecesAvx2(uint8_t *target, const uint8_t *own, const uint8_t *means,
                                                       size_t pixelCount) {
    size_t p = 0;
    for (; p + 8 <= pixelCount; p += 8) CarveEightPixels(target + 3 * p, own + 3 * p, means + 3 * p);
    _mm256_zeroupper();
    return p;
}

void CarveRows(NeighbourRowWorkspace &workspace, const PixelRegion &region) {
    ForEachNeighbourMeanRow(workspace, region, [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
        int32_t products[3 * kPiecePixels], pushes[kPiecePixels];
        const size_t done = VectorLevelAtLeast(VectorLevel::Avx2) ? 3 * CarvePiecesAvx2(target, own, means, n / 3) : 0;
        target += done, own += done, means += done, n -= done;
        for (size_t start = 0; start < n; start += 3 * kPiecePixels) {
            const size_t count = std::min(kPiecePixels, (n - start) / 3);
            ProductsOf(products, own + start, means + start, 3 * count);
            PushesOf(pushes, products, count);
            ApplyPushes(target + start, own + start, pushes, count);
        }
    });
}

}  // namespace

void CarveRegionUsing(const PixelRegion &region, uint8_t *scratch) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (workspace.Ok())
        CarveRows(workspace, region);
    else
        CarvePushesPlain(region, scratch);
    NeighbourBlurInPlace(region);
}

bool CarveRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    CarveRows(workspace, region);
    NeighbourBlurInPlace(region);
    return true;
}
