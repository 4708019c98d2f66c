// Age: a warm monochrome made from each pixel's luminance.
#include <immintrin.h>

#include <algorithm>
#include <array>

#include "CpuSupport.h"
#include "ExactLuminance.h"
#include "QuickEffects.h"
#include "RegionPixel.h"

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
    const __m256i packLanes = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4,
                                               5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i joinHalves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const uint32_t wide = PixelsForLuminances8(count);
    for (uint32_t i = 0; i < wide; i += 8) {
        uint8_t *pixels = row + size_t{i} * 3;
        const __m256i luminances = Luminances8Avx2(pixels);
        const __m256i warm = _mm256_min_epi32(
            _mm256_srli_epi32(_mm256_mullo_epi32(luminances, _mm256_set1_epi32(kWarmTimes4096)), 12),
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

}  // namespace

void AgeRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
               int32_t stride) {
    if (CpuHasAvx2())
        ForEachRegionRow(pixels, x0, y0, x1, y1, height, stride, AgeRowAvx2);
    else
        ForEachRegionRow(pixels, x0, y0, x1, y1, height, stride, AgePixels);
}
