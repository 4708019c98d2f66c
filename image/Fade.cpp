// SPDX-License-Identifier: GPL-3.0-or-later
// Fading row by row in memory order: every channel depends only on its own
// value and the other picture's, so the order cannot change the result.
#include "Fade.h"

#include "VectorIntrinsics.h"

#include <algorithm>
#include <cmath>

#include "MessageReport.h"
#include "TwoThreads.h"
#include "VectorLevel.h"

namespace {

// The factor as an integer `scaled` over 2^shift, where that is exact.
//
// A float factor t is T / 2^k with |T| < 2^24. For 12 <= k <= 43, the
// double (a - b) * t + b is exact: (a - b) * T + b * 2^k has fewer than 53
// bits. So the truncated and clamped double result is
// clamp(b + floor((a - b) * T / 2^k), 0, 255), which the integer forms
// below compute (a negative sum and a negative floor both give 0).
struct IntegerFactor {
    bool exact = false;
    int64_t scaled = 0;
    int shift = 0;
};

constexpr int kLowBits = 12;  // |T| is split into two 12-bit halves

IntegerFactor IntegerFactorOf(float factor) {
    IntegerFactor integer;
    if (factor == 0.0f) return IntegerFactor{true, 0, kLowBits};
    if (!std::isfinite(factor)) return integer;
    int exponent = 0;
    const double mantissa = std::frexp(static_cast<double>(factor), &exponent);
    const int shift = 24 - exponent;
    if (shift < kLowBits || shift > 43) return integer;
    return IntegerFactor{true, static_cast<int64_t>(std::ldexp(mantissa, 24)), shift};
}

uint8_t FadeChannelExactly(uint8_t own, uint8_t other, const IntegerFactor &factor) {
    const int64_t mixed = other + ((int64_t{own} - other) * factor.scaled >> factor.shift);
    return static_cast<uint8_t>(std::clamp<int64_t>(mixed, 0, 255));
}

void FadeBytes(uint8_t *own, const uint8_t *other, size_t count, float factor, const IntegerFactor &integer) {
    for (size_t i = 0; i < count; ++i)
        own[i] = integer.exact ? FadeChannelExactly(own[i], other[i], integer) : FadeChannel(own[i], other[i], factor);
}

// 8 channels in 32-bit lanes. The difference times each 12-bit half of |T|
// fits a 16-bit multiply-add, and with |T| = 2^12 high + low,
// floor(d |T| / 2^k) = floor((d high + floor(d low / 2^12)) / 2^(k - 12)).
struct LaneFactor {
    __m256i high, low;
    __m128i shift;
    bool negative;
};

__attribute__((target("avx2"))) inline __m256i Fade8Avx2(const uint8_t *own, const uint8_t *other,
                                                         const LaneFactor &factor) {
    const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(own)));
    const __m256i b = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(other)));
    const __m256i difference = factor.negative ? _mm256_sub_epi32(b, a) : _mm256_sub_epi32(a, b);
    const __m256i high = _mm256_madd_epi16(difference, factor.high);
    const __m256i low = _mm256_srai_epi32(_mm256_madd_epi16(difference, factor.low), kLowBits);
    return _mm256_add_epi32(b, _mm256_sra_epi32(_mm256_add_epi32(high, low), factor.shift));
}

__attribute__((target("avx2"))) size_t FadeBytesAvx2(uint8_t *own, const uint8_t *other, size_t count,
                                                     const IntegerFactor &integer) {
    const int64_t magnitude = integer.scaled < 0 ? -integer.scaled : integer.scaled;
    const LaneFactor factor{_mm256_set1_epi32(static_cast<int32_t>(magnitude >> kLowBits)),
                            _mm256_set1_epi32(static_cast<int32_t>(magnitude & ((1 << kLowBits) - 1))),
                            _mm_cvtsi32_si128(integer.shift - kLowBits), integer.scaled < 0};
    // packs and packus clamp to 0..255 and interleave the 128-bit halves;
    // the last permutation puts the 32 bytes back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i words0 =
            _mm256_packs_epi32(Fade8Avx2(own + i, other + i, factor), Fade8Avx2(own + i + 8, other + i + 8, factor));
        const __m256i words1 = _mm256_packs_epi32(Fade8Avx2(own + i + 16, other + i + 16, factor),
                                                  Fade8Avx2(own + i + 24, other + i + 24, factor));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words0, words1), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(own + i), bytes);
    }
    _mm256_zeroupper();
    return i;
}

void FadeRow(uint8_t *own, const uint8_t *other, size_t count, float factor, const IntegerFactor &integer) {
    const size_t done =
        integer.exact && VectorLevelAtLeast(VectorLevel::Avx2) ? FadeBytesAvx2(own, other, count, integer) : 0;
    FadeBytes(own + done, other + done, count - done, factor, integer);
}

// Blue, green and red of every pixel; a fourth byte of either picture is
// skipped and the target's is left as it was.
void FadePixels(uint8_t *own, const uint8_t *other, uint32_t count, uint32_t ownBytes, uint32_t otherBytes,
                float factor, const IntegerFactor &integer) {
    for (uint32_t x = 0; x < count; ++x, own += ownBytes, other += otherBytes)
        FadeBytes(own, other, 3, factor, integer);
}

}  // namespace

void FadeImage(Image &target, const Image &other, float factor) {
    if (target.Width() != other.Width() || target.Height() != other.Height()) {
        ReportError("FadeImage() failed!");
        return;
    }
    if (!target.IsValid() || !other.IsValid()) return;
    const IntegerFactor integer = IntegerFactorOf(factor);
    const uint32_t width = target.Width();
    const uint32_t ownBytes = target.BytesPerPixel(), otherBytes = other.BytesPerPixel();
    uint8_t *ownPixels = target.Pixels();
    const uint8_t *otherPixels = other.Pixels();
    const int32_t ownStride = target.Stride(), otherStride = other.Stride();
    // Memory rows, first to last.
    RunOnTwoThreads(0, target.Height(), target.ByteCount(), [&](uint32_t first, uint32_t end) {
        for (uint32_t row = first; row < end; ++row) {
            uint8_t *own = ownPixels + size_t{row} * ownStride;
            const uint8_t *from = otherPixels + size_t{row} * otherStride;
            if (ownBytes == 3 && otherBytes == 3)
                FadeRow(own, from, size_t{width} * 3, factor, integer);
            else
                FadePixels(own, from, width, ownBytes, otherBytes, factor, integer);
        }
    });
}
