// SPDX-License-Identifier: GPL-3.0-or-later
// ExactLuminance.h - the grey level of GreyLevel.h,
// trunc(0.3f G + 0.59f R + 0.11f B) summed in double, in integer arithmetic.
//
// The weights 0.3f, 0.59f and 0.11f widened to double are 20132660, 39594228
// and 7381975 over 2^26. Products with 8-bit channels and their sum stay
// below 2^34, far within double precision, so the double sum of GreyLevelOf
// is exact and equals the integer sum over 2^26; it is never negative, so
// truncating it is a right shift by 26.
#pragma once

#include "GreyLevel.h"
#include "SixteenPixels.h"
#include "VectorIntrinsics.h"

#include <cstdint>

constexpr uint64_t kGreenWeight = 20132660;
constexpr uint64_t kRedWeight = 39594228;
constexpr uint64_t kBlueWeight = 7381975;
constexpr int kWeightShift = 26;
static_assert(kGreenWeight == kGreyGreen * (1 << kWeightShift) && kRedWeight == kGreyRed * (1 << kWeightShift) &&
                  kBlueWeight == kGreyBlue * (1 << kWeightShift),
              "the integer weights are the grey level's own");

inline uint32_t ExactLuminanceOf(const uint8_t *blueGreenRed) {
    const uint64_t sum = kBlueWeight * blueGreenRed[0] + kGreenWeight * blueGreenRed[1] + kRedWeight * blueGreenRed[2];
    return static_cast<uint32_t>(sum >> kWeightShift);
}

// For the vector forms each weight is split at bit 13 into 16-bit halves
// for the pairwise multiply-add: with sum = 2^13 high + low,
// floor(sum / 2^26) = floor((high + floor(low / 2^13)) / 2^13). The pairs
// hold green in the low and red in the high 16 bits.
constexpr int kWeightSplit = 13;
constexpr int32_t HighBits(uint64_t weight) { return static_cast<int32_t>(weight >> kWeightSplit); }
constexpr int32_t LowBits(uint64_t weight) {
    return static_cast<int32_t>(weight & ((uint64_t{1} << kWeightSplit) - 1));
}
constexpr int32_t kGreenRedHigh = HighBits(kGreenWeight) | HighBits(kRedWeight) << 16;
constexpr int32_t kGreenRedLow = LowBits(kGreenWeight) | LowBits(kRedWeight) << 16;

// The luminances of the 8 pixels at `eightPixels` in 32-bit lanes; reads
// 32 bytes (8 beyond the pixels).
__attribute__((target("avx2"))) inline __m256i Luminances8Avx2(const uint8_t *eightPixels) {
    const __m256i greenRedHigh = _mm256_set1_epi32(kGreenRedHigh), greenRedLow = _mm256_set1_epi32(kGreenRedLow);
    const __m256i blueHigh = _mm256_set1_epi32(HighBits(kBlueWeight));
    const __m256i blueLow = _mm256_set1_epi32(LowBits(kBlueWeight));
    // Pixels 0-3 to the low half and pixels 4-7 (from byte 12) to the high half.
    const __m256i spread = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
    const __m256i toGreenRed = _mm256_setr_epi8(1, -1, 2, -1, 4, -1, 5, -1, 7, -1, 8, -1, 10, -1, 11, -1, 1, -1, 2, -1,
                                                4, -1, 5, -1, 7, -1, 8, -1, 10, -1, 11, -1);
    const __m256i toBlue = _mm256_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1, 0, -1, -1, -1,
                                            3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
    const __m256i bytes =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(eightPixels)), spread);
    const __m256i greenRed = _mm256_shuffle_epi8(bytes, toGreenRed);
    const __m256i blue = _mm256_shuffle_epi8(bytes, toBlue);
    const __m256i high = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedHigh), _mm256_madd_epi16(blue, blueHigh));
    const __m256i low = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedLow), _mm256_madd_epi16(blue, blueLow));
    return _mm256_srli_epi32(_mm256_add_epi32(high, _mm256_srli_epi32(low, kWeightSplit)), kWeightSplit);
}

// The luminances of 16 pixels, loaded as LoadSixteenPixels gives them, in
// 32-bit lanes: the same sums as Luminances8Avx2.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Luminances16Avx512(__m512i bytes) {
    const __m512i greenRedHigh = _mm512_set1_epi32(kGreenRedHigh), greenRedLow = _mm512_set1_epi32(kGreenRedLow);
    const __m512i blueHigh = _mm512_set1_epi32(HighBits(kBlueWeight));
    const __m512i blueLow = _mm512_set1_epi32(LowBits(kBlueWeight));
    // Lane p: green (byte 3p + 1) and red (3p + 2) as its 16-bit halves;
    // the mask zeroes the other bytes.
    alignas(64) static constexpr uint8_t kToGreenRed[64] = {
        1,  0, 2,  0, 4,  0, 5,  0, 7,  0, 8,  0, 10, 0, 11, 0, 13, 0, 14, 0, 16, 0, 17, 0, 19, 0, 20, 0, 22, 0, 23, 0,
        25, 0, 26, 0, 28, 0, 29, 0, 31, 0, 32, 0, 34, 0, 35, 0, 37, 0, 38, 0, 40, 0, 41, 0, 43, 0, 44, 0, 46, 0, 47, 0};
    const __m512i greenRed =
        _mm512_maskz_permutexvar_epi8(0x5555555555555555ull, _mm512_load_si512(kToGreenRed), bytes);
    const __m512i blue = SixteenChannelLanes(bytes, 0);
    const __m512i high = _mm512_add_epi32(_mm512_madd_epi16(greenRed, greenRedHigh), _mm512_madd_epi16(blue, blueHigh));
    const __m512i low = _mm512_add_epi32(_mm512_madd_epi16(greenRed, greenRedLow), _mm512_madd_epi16(blue, blueLow));
    return _mm512_srli_epi32(_mm512_add_epi32(high, _mm512_srli_epi32(low, kWeightSplit)), kWeightSplit);
}

// Pixels at the start of a row that Luminances8Avx2 may take 8 at a time
// without reading past the row's last pixel.
inline uint32_t PixelsForLuminances8(uint32_t count) { return count >= 11 ? (count - 3) / 8 * 8 : 0; }
