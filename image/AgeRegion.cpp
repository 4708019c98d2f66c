// SPDX-License-Identifier: GPL-3.0-or-later
// Age: a warm monochrome made from each pixel's luminance.
#include "VectorIntrinsics.h"

#include <algorithm>
#include <array>

#include "ExactLuminance.h"
#include "QuickEffects.h"
#include "RowRuns.h"
#include "VectorLevel.h"

namespace {

// Double-precision factors: grey 21 (luminance 20) must keep 21 in red and
// green and 14 in blue, which the single-precision values would not.
constexpr double kWarmFactor = 1.05;
constexpr double kCoolFactor = 0.7;
// trunc(L * 1.05) equals (L * 4301) >> 12 for every luminance L from 0 to
// 255; the products with 0.7 follow no such rule (90 x 0.7 gives 62), so
// they are formed in double.
constexpr int32_t kWarmTimes4096 = 4301;

// The aged pixel for each luminance, blue in the low byte, then green, red.
std::array<uint32_t, 256> MakeAgedPixels() {
    std::array<uint32_t, 256> aged{};
    for (uint32_t luminance = 0; luminance < 256; ++luminance) {
        const auto warm = static_cast<uint32_t>(std::min(static_cast<int32_t>(luminance * kWarmFactor), 255));
        const auto cool = static_cast<uint32_t>(static_cast<int32_t>(luminance * kCoolFactor));
        aged[luminance] = cool | warm << 8 | warm << 16;
    }
    return aged;
}

const std::array<uint32_t, 256> kAgedPixels = MakeAgedPixels();

void AgePixels(uint8_t *pixel, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, pixel += 3) {
        const uint32_t aged = kAgedPixels[ExactLuminanceOf(pixel)];
        pixel[0] = static_cast<uint8_t>(aged);
        pixel[1] = static_cast<uint8_t>(aged >> 8);
        pixel[2] = static_cast<uint8_t>(aged >> 16);
    }
}

// The same double products as the table, 4 luminances at a time.
__attribute__((target("avx2"))) inline __m128i TruncatedProducts(__m128i luminances, double factor) {
    return _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_cvtepi32_pd(luminances), _mm256_set1_pd(factor)));
}

__attribute__((target("avx2"))) __m256i TruncatedProducts8(__m256i luminances, double factor) {
    return _mm256_setr_m128i(TruncatedProducts(_mm256_castsi256_si128(luminances), factor),
                             TruncatedProducts(_mm256_extracti128_si256(luminances, 1), factor));
}

__attribute__((target("avx2"))) void AgeRowAvx2(uint8_t *row, uint32_t count) {
    const __m256i packLanes = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                               8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i joinHalves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const uint32_t wide = PixelsForLuminances8(count);
    for (uint32_t i = 0; i < wide; i += 8) {
        uint8_t *pixels = row + size_t{i} * 3;
        const __m256i luminances = Luminances8Avx2(pixels);
        const __m256i warm =
            _mm256_min_epi32(_mm256_srli_epi32(_mm256_mullo_epi32(luminances, _mm256_set1_epi32(kWarmTimes4096)), 12),
                             _mm256_set1_epi32(255));
        const __m256i cool = TruncatedProducts8(luminances, kCoolFactor);
        const __m256i aged =
            _mm256_or_si256(cool, _mm256_or_si256(_mm256_slli_epi32(warm, 8), _mm256_slli_epi32(warm, 16)));
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(aged, packLanes), joinHalves);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(pixels + 16), _mm256_extracti128_si256(packed, 1));
    }
    _mm256_zeroupper();
    AgePixels(row + size_t{wide} * 3, count - wide);
}

// Byte tables of the aged colour: cool (blue) and warm (green and red) for
// each luminance.
struct AgedBytes {
    alignas(64) uint8_t cool[256];
    alignas(64) uint8_t warm[256];
};

AgedBytes MakeAgedBytes() {
    AgedBytes bytes{};
    for (uint32_t luminance = 0; luminance < 256; ++luminance) {
        bytes.cool[luminance] = static_cast<uint8_t>(kAgedPixels[luminance]);
        bytes.warm[luminance] = static_cast<uint8_t>(kAgedPixels[luminance] >> 8);
    }
    return bytes;
}

const AgedBytes kAgedBytes = MakeAgedBytes();

// The entries of a 256-byte table for the index bytes: one two-register
// byte permute per 128-entry half, the index's top bit picks the half.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) __m512i LookUp(__m512i index, const uint8_t (&table)[256]) {
    const __m512i low = _mm512_permutex2var_epi8(_mm512_load_si512(table), index, _mm512_load_si512(table + 64));
    const __m512i high =
        _mm512_permutex2var_epi8(_mm512_load_si512(table + 128), index, _mm512_load_si512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// 16 pixels a step: their luminances as bytes look up the cool and the
// warm byte, and one permute lays them out as blue, green, red.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void AgeRowAvx512(uint8_t *row, uint32_t count) {
    alignas(64) static constexpr uint8_t kInterleave[48] = {
        0, 64, 64, 1, 65, 65, 2,  66, 66, 3,  67, 67, 4,  68, 68, 5,  69, 69, 6,  70, 70, 7,  71, 71,
        8, 72, 72, 9, 73, 73, 10, 74, 74, 11, 75, 75, 12, 76, 76, 13, 77, 77, 14, 78, 78, 15, 79, 79};
    const __m512i interleave = _mm512_maskz_loadu_epi8((__mmask64{1} << 48) - 1, kInterleave);
    for (uint32_t start = 0; start < count; start += 16) {
        const uint32_t inRun = std::min(count - start, 16u);
        uint8_t *pixels = row + size_t{start} * 3;
        const __m512i luminances =
            _mm512_castsi128_si512(_mm512_cvtepi32_epi8(Luminances16Avx512(LoadSixteenPixels(pixels, count - start))));
        const __m512i aged = _mm512_permutex2var_epi8(LookUp(luminances, kAgedBytes.cool), interleave,
                                                      LookUp(luminances, kAgedBytes.warm));
        StoreSixteenPixels(pixels, aged, inRun);
    }
    _mm256_zeroupper();
}

}  // namespace

void AgeRegion(const PixelRegion &region) {
    if (VectorLevelAtLeast(VectorLevel::Avx512))
        ForEachPixelRowOnTwoThreads(region, AgeRowAvx512);
    else if (VectorLevelAtLeast(VectorLevel::Avx2))
        ForEachPixelRowOnTwoThreads(region, AgeRowAvx2);
    else
        ForEachPixelRowOnTwoThreads(region, AgePixels);
}
