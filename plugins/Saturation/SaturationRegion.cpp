// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaturationRegion.h"

#include "VectorIntrinsics.h"

#include "Effects.h"
#include "ExactLuminance.h"
#include "FloorScaleVectors.h"
#include "GreyLevel.h"
#include "RowRuns.h"
#include "VectorLevel.h"

namespace {

void SaturatePixel(uint8_t *pixel, double f) {
    const int32_t blue = pixel[0], green = pixel[1], red = pixel[2];
    const int32_t grey = GreyLevelOf(pixel);
    const int32_t old[3] = {blue, green, red};
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] =
            ClampChannel(static_cast<int64_t>(old[channel] + static_cast<double>(grey - old[channel]) * f));
}

void SaturateRunOneByOne(uint8_t *run, size_t pixelCount, double f) {
    for (size_t i = 0; i < pixelCount; ++i) SaturatePixel(run + 3 * i, f);
}

// Byte shuffles between 16 interleaved pixels (three 16-byte vectors of
// blue, green, red, blue, ...) and three planes of 16 blues, greens, reds.
struct PlaneMasks {
    int8_t gather[3][3][16];   // [plane][source vector]: plane byte j from byte 3j + plane
    int8_t scatter[3][3][16];  // [plane][target vector]: byte n from plane n % 3, pixel n / 3
};

constexpr PlaneMasks MakePlaneMasks() {
    PlaneMasks masks{};
    for (int plane = 0; plane < 3; ++plane)
        for (int vector = 0; vector < 3; ++vector)
            for (int position = 0; position < 16; ++position) {
                masks.gather[plane][vector][position] = -128;
                masks.scatter[plane][vector][position] = -128;
            }
    for (int plane = 0; plane < 3; ++plane)
        for (int pixel = 0; pixel < 16; ++pixel) {
            const int byte = 3 * pixel + plane;
            masks.gather[plane][byte / 16][pixel] = static_cast<int8_t>(byte % 16);
            masks.scatter[plane][byte / 16][byte % 16] = static_cast<int8_t>(pixel);
        }
    return masks;
}

constexpr PlaneMasks kPlaneMasks = MakePlaneMasks();

__attribute__((target("avx2"))) __m128i Mask(const int8_t (&bytes)[16]) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
}

__attribute__((target("avx2"))) __m128i GatherPlane(const __m128i (&vectors)[3], int plane) {
    const auto &masks = kPlaneMasks.gather[plane];
    return _mm_or_si128(
        _mm_or_si128(_mm_shuffle_epi8(vectors[0], Mask(masks[0])), _mm_shuffle_epi8(vectors[1], Mask(masks[1]))),
        _mm_shuffle_epi8(vectors[2], Mask(masks[2])));
}

__attribute__((target("avx2"))) __m128i ScatterPlanes(const __m128i (&planes)[3], int vector) {
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(planes[0], Mask(kPlaneMasks.scatter[0][vector])),
                                     _mm_shuffle_epi8(planes[1], Mask(kPlaneMasks.scatter[1][vector]))),
                        _mm_shuffle_epi8(planes[2], Mask(kPlaneMasks.scatter[2][vector])));
}

// Grey levels of eight pixels (as 32-bit lanes) from interleaved 16-bit
// green-red pairs and blue-zero pairs, the weights split as in
// ExactLuminance.h.
__attribute__((target("avx2"))) __m256i GreyOfPairs(__m256i greenRed, __m256i blueZero) {
    const __m256i greenRedHigh = _mm256_set1_epi32(kGreenRedHigh), greenRedLow = _mm256_set1_epi32(kGreenRedLow);
    const __m256i high = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedHigh),
                                          _mm256_madd_epi16(blueZero, _mm256_set1_epi32(HighBits(kBlueWeight))));
    const __m256i low = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedLow),
                                         _mm256_madd_epi16(blueZero, _mm256_set1_epi32(LowBits(kBlueWeight))));
    return _mm256_srli_epi32(_mm256_add_epi32(high, _mm256_srli_epi32(low, kWeightSplit)), kWeightSplit);
}

__attribute__((target("avx2"))) void SaturateSixteenPixels(uint8_t *pixels, const FloorScaleVectors256 &scale) {
    const __m128i vectors[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + 16)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + 32))};
    const __m256i blue = _mm256_cvtepu8_epi16(GatherPlane(vectors, 0));
    const __m256i green = _mm256_cvtepu8_epi16(GatherPlane(vectors, 1));
    const __m256i red = _mm256_cvtepu8_epi16(GatherPlane(vectors, 2));
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing both work within 128-bit halves, so the grey
    // levels come out in pixel order.
    const __m256i grey =
        _mm256_packs_epi32(GreyOfPairs(_mm256_unpacklo_epi16(green, red), _mm256_unpacklo_epi16(blue, zero)),
                           GreyOfPairs(_mm256_unpackhi_epi16(green, red), _mm256_unpackhi_epi16(blue, zero)));
    const __m256i blueGreen = _mm256_permute4x64_epi64(
        _mm256_packus_epi16(MoveTowards16(blue, grey, scale), MoveTowards16(green, grey, scale)), 0xD8);
    const __m256i newRed = MoveTowards16(red, grey, scale);
    const __m256i redTwice = _mm256_permute4x64_epi64(_mm256_packus_epi16(newRed, newRed), 0xD8);
    const __m128i planes[3] = {_mm256_castsi256_si128(blueGreen), _mm256_extracti128_si256(blueGreen, 1),
                               _mm256_castsi256_si128(redTwice)};
    for (int vector = 0; vector < 3; ++vector)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + 16 * vector), ScatterPlanes(planes, vector));
}

__attribute__((target("avx2"))) void SaturateRunAvx2(uint8_t *run, size_t pixelCount, const FloorScale &scale,
                                                     double f) {
    const FloorScaleVectors256 vectors(scale);
    size_t i = 0;
    for (; i + 16 <= pixelCount; i += 16) SaturateSixteenPixels(run + 3 * i, vectors);
    _mm256_zeroupper();
    SaturateRunOneByOne(run + 3 * i, pixelCount - i, f);
}

// 16 pixels a step in 32-bit lanes: grey level and channels spread out by
// byte permutes, one multiply and shift per channel, and one permute packs
// the channels back into blue, green, red. With a factor from 0 to 1 every
// channel ends between its old value and the grey level, so only other
// factors clamp.
template <bool kClamp>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void SaturateRunAvx512(uint8_t *run, uint32_t pixelCount,
                                                                              const WideFloorScale &scale) {
    // Bytes 0, 1 and 2 of each 32-bit lane: the packed pixel's blue, green, red.
    alignas(64) static constexpr uint8_t kPack[64] = {0,  1,  2,  4,  5,  6,  8,  9,  10, 12, 13, 14, 16, 17, 18, 20,
                                                      21, 22, 24, 25, 26, 28, 29, 30, 32, 33, 34, 36, 37, 38, 40, 41,
                                                      42, 44, 45, 46, 48, 49, 50, 52, 53, 54, 56, 57, 58, 60, 61, 62};
    const __m512i multiplier = _mm512_set1_epi32(scale.multiplier);
    const __m128i shift = _mm_cvtsi32_si128(scale.shift);
    const __m512i zero = _mm512_setzero_si512(), top = _mm512_set1_epi32(255);
    for (uint32_t start = 0; start < pixelCount; start += 16) {
        uint8_t *pixels = run + size_t{start} * 3;
        const __m512i bytes = LoadSixteenPixels(pixels, pixelCount - start);
        const __m512i grey = Luminances16Avx512(bytes);
        __m512i moved[3];
        for (int channel = 0; channel < 3; ++channel) {
            const __m512i value = SixteenChannelLanes(bytes, channel);
            const __m512i step = _mm512_sra_epi32(_mm512_mullo_epi32(_mm512_sub_epi32(grey, value), multiplier), shift);
            moved[channel] = _mm512_add_epi32(value, step);
            if (kClamp) moved[channel] = _mm512_min_epi32(_mm512_max_epi32(moved[channel], zero), top);
        }
        const __m512i joined =
            _mm512_ternarylogic_epi32(moved[0], _mm512_slli_epi32(moved[1], 8), _mm512_slli_epi32(moved[2], 16), 0xFE);
        const __m512i packed = _mm512_permutexvar_epi8(_mm512_load_si512(kPack), joined);
        StoreSixteenPixels(pixels, packed, pixelCount - start);
    }
    _mm256_zeroupper();
}

}  // namespace

void SaturationRegionPlain(const PixelRegion &region, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) SaturatePixel(pixels + PixelOffset(x, y, height, stride), factor);
}

// Each pixel depends only on itself, so rows go in memory order. The new
// channel is the old one moved towards the grey level by the factor, the
// step FloorScale forms exactly.
void SaturationRegion(const PixelRegion &region, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (factor == 0.0f) return;  // c + (grey - c) * 0 is c
    const std::optional<WideFloorScale> wideScale =
        VectorLevelAtLeast(VectorLevel::Avx512) ? WideFloorScaleFor(factor) : std::nullopt;
    const std::optional<FloorScale> scale = FloorScaleFor(factor);
    const bool vectors = scale && VectorLevelAtLeast(VectorLevel::Avx2);
    ForEachRowRunOnTwoThreads(region, [&, pixels = pixels](size_t offset, size_t count) {
        if (wideScale && factor >= 0.0f && factor <= 1.0f)
            SaturateRunAvx512<false>(pixels + offset, static_cast<uint32_t>(count / 3), *wideScale);
        else if (wideScale)
            SaturateRunAvx512<true>(pixels + offset, static_cast<uint32_t>(count / 3), *wideScale);
        else if (vectors)
            SaturateRunAvx2(pixels + offset, count / 3, *scale, factor);
        else
            SaturateRunOneByOne(pixels + offset, count / 3, factor);
    });
}
