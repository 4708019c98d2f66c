// SPDX-License-Identifier: GPL-3.0-or-later
// FloorScaleVectors.h - the steps of FloorScale.h on 16 bytes (SSE2) or 32
// bytes (AVX2) at once: "p moved towards o", p + floor((o - p) * f)
// clamped to 0..255, for each byte pair. The AVX2 forms work within each
// 128-bit half, so bytes come out in the order they went in.
#pragma once

#include "VectorIntrinsics.h"

#include "FloorScale.h"

struct FloorScaleVectors128 {
    explicit FloorScaleVectors128(const FloorScale &scale)
        : eightLow(_mm_set1_epi16(static_cast<int16_t>(8 * scale.low))),
          highAndOne(_mm_set1_epi32((1 << 16) | static_cast<uint16_t>(scale.high))),
          shift(_mm_cvtsi32_si128(scale.shift)) {}
    __m128i eightLow, highAndOne, shift;
};

// floor(d * f) for eight 16-bit d, saturated to 16 bits.
inline __m128i FloorScaled16(__m128i d, const FloorScaleVectors128 &v) {
    const __m128i belowTwelveBits = _mm_mulhi_epi16(_mm_add_epi16(d, d), v.eightLow);
    const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi16(d, belowTwelveBits), v.highAndOne);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi16(d, belowTwelveBits), v.highAndOne);
    return _mm_packs_epi32(_mm_sra_epi32(low, v.shift), _mm_sra_epi32(high, v.shift));
}

// p + floor((o - p) * f), clamped, for eight 16-bit lanes of bytes.
inline __m128i MoveTowards16(__m128i p, __m128i o, const FloorScaleVectors128 &v) {
    return _mm_adds_epi16(p, FloorScaled16(_mm_sub_epi16(o, p), v));
}

inline __m128i MoveTowardsBytes(__m128i p, __m128i o, const FloorScaleVectors128 &v) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = MoveTowards16(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(o, zero), v);
    const __m128i high = MoveTowards16(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(o, zero), v);
    return _mm_packus_epi16(low, high);
}

struct FloorScaleVectors256 {
    __attribute__((target("avx2"))) explicit FloorScaleVectors256(const FloorScale &scale)
        : eightLow(_mm256_set1_epi16(static_cast<int16_t>(8 * scale.low))),
          highAndOne(_mm256_set1_epi32((1 << 16) | static_cast<uint16_t>(scale.high))),
          shift(_mm_cvtsi32_si128(scale.shift)) {}
    __m256i eightLow, highAndOne;
    __m128i shift;
};

__attribute__((target("avx2"))) inline __m256i FloorScaled16(__m256i d, const FloorScaleVectors256 &v) {
    const __m256i belowTwelveBits = _mm256_mulhi_epi16(_mm256_add_epi16(d, d), v.eightLow);
    const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(d, belowTwelveBits), v.highAndOne);
    const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(d, belowTwelveBits), v.highAndOne);
    return _mm256_packs_epi32(_mm256_sra_epi32(low, v.shift), _mm256_sra_epi32(high, v.shift));
}

__attribute__((target("avx2"))) inline __m256i MoveTowards16(__m256i p, __m256i o, const FloorScaleVectors256 &v) {
    return _mm256_adds_epi16(p, FloorScaled16(_mm256_sub_epi16(o, p), v));
}

__attribute__((target("avx2"))) inline __m256i MoveTowardsBytes(__m256i p, __m256i o, const FloorScaleVectors256 &v) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = MoveTowards16(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(o, zero), v);
    const __m256i high = MoveTowards16(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(o, zero), v);
    return _mm256_packus_epi16(low, high);
}
