// SPDX-License-Identifier: GPL-3.0-or-later
// The noise shifts added row by row in memory order, each row's numbers
// reached by jumping the generator, 16 pixels at a time with AVX2.
#include "NoiseRows.h"

#include "VectorIntrinsics.h"

#include "Effects.h"
#include "RandomJump.h"
#include "TwoThreads.h"
#include "VectorLevel.h"

namespace {

constexpr int32_t kLargestRandom = 32767;

// Everything one row needs: where its pixels are and the state that the
// draw of its first pixel leaves.
struct NoiseRow {
    uint8_t *pixels;  // pixel x0 of the row
    uint32_t count;   // pixels in the row
    uint32_t firstState;
};

void ShiftPixel(uint8_t *pixel, int32_t value, int32_t amplitude) {
    const int32_t delta = 2 * (value % amplitude) - amplitude;
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = ClampChannel(static_cast<int64_t>(pixel[channel]) + delta);
}

// Pixels from `first` on; `state` is the one pixel `first` draws, and one
// column's jump leads to the next pixel's.
void AddNoiseOneByOne(const NoiseRow &row, uint32_t first, uint32_t state, const RandomJump &column,
                      int32_t amplitude) {
    for (uint32_t i = first; i < row.count; ++i, state = JumpState(column, state))
        ShiftPixel(row.pixels + 3 * static_cast<size_t>(i), RandomValueOf(state), amplitude);
}

// value / amplitude for every value 0..32767 as (value * multiplier) >>
// shift: with 2^shift at least 2^15 * amplitude and the multiplier rounded
// up, the error stays below 1 / amplitude, so the truncation is exact; the
// product stays below 2^31. Amplitudes above 32767 divide nothing (the
// quotient is 0), which a multiplier of 0 gives.
struct Division {
    int32_t multiplier = 0;
    int32_t shift = 0;
};

Division DivisionBy(int32_t amplitude) {
    if (amplitude > kLargestRandom) return {};
    int32_t shift = 15;
    while ((int64_t{1} << (shift - 15)) < amplitude) ++shift;
    const int64_t multiplier = ((int64_t{1} << shift) + amplitude - 1) / amplitude;
    return {static_cast<int32_t>(multiplier), shift};
}

// The argument above, checked for every value; cheap enough for each call.
bool DivisionHolds(const Division &division, int32_t amplitude) {
    for (int32_t value = 0; value <= kLargestRandom; ++value)
        if ((value * division.multiplier) >> division.shift != value / amplitude) return false;
    return true;
}

// The shifts 2r - amplitude of eight states, r = value mod amplitude, held
// within +-255 (which clamps every channel the same as any larger shift).
__attribute__((target("avx2"))) __m256i ShiftsOf(__m256i states, const Division &division, __m256i amplitude) {
    const __m256i values = _mm256_and_si256(_mm256_srli_epi32(states, 16), _mm256_set1_epi32(0x7FFF));
    const __m256i quotients = _mm256_srl_epi32(_mm256_mullo_epi32(values, _mm256_set1_epi32(division.multiplier)),
                                               _mm_cvtsi32_si128(division.shift));
    const __m256i r = _mm256_sub_epi32(values, _mm256_mullo_epi32(quotients, amplitude));
    const __m256i delta = _mm256_sub_epi32(_mm256_add_epi32(r, r), amplitude);
    return _mm256_max_epi32(_mm256_min_epi32(delta, _mm256_set1_epi32(255)), _mm256_set1_epi32(-255));
}

// Amplitudes from 2 to 16383 fit 16-bit lanes: the multiplier stays below
// 2^16 (2^shift < 2^16 * amplitude) with a shift of at least 16, so the
// high half of the 16-bit product, shifted by shift - 16, is the same
// quotient, and 2r - amplitude stays within 16 bits.
constexpr int32_t kLargestNarrowAmplitude = 16383;

bool FitsSixteenBits(int32_t amplitude) { return amplitude >= 2 && amplitude <= kLargestNarrowAmplitude; }

// The shifts of sixteen states (eight in each register) as 16-bit lanes in
// pixel order; beyond +-255 they clamp every channel alike when added.
__attribute__((target("avx2"))) __m256i ShiftsOfSixteen(__m256i low, __m256i high, const Division &division,
                                                        __m256i amplitude) {
    // packus works within 128-bit halves; the permute restores pixel order.
    const __m256i values = _mm256_and_si256(
        _mm256_permute4x64_epi64(_mm256_packus_epi32(_mm256_srli_epi32(low, 16), _mm256_srli_epi32(high, 16)), 0xD8),
        _mm256_set1_epi16(0x7FFF));
    const __m256i quotients =
        _mm256_srl_epi16(_mm256_mulhi_epu16(values, _mm256_set1_epi16(static_cast<int16_t>(division.multiplier))),
                         _mm_cvtsi32_si128(division.shift - 16));
    const __m256i r = _mm256_sub_epi16(values, _mm256_mullo_epi16(quotients, amplitude));
    return _mm256_sub_epi16(_mm256_add_epi16(r, r), amplitude);
}

// Adds 16 shifts (16-bit, in pixel order) as "up" and "down" bytes, one of
// them 0, to the 48 channel bytes of 16 pixels.
__attribute__((target("avx2"))) void ShiftSixteenPixels(uint8_t *pixels, __m256i shifts) {
    const __m128i lowShifts = _mm256_castsi256_si128(shifts);
    const __m128i highShifts = _mm256_extracti128_si256(shifts, 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i up = _mm_packus_epi16(lowShifts, highShifts);
    const __m128i down = _mm_packus_epi16(_mm_sub_epi16(zero, lowShifts), _mm_sub_epi16(zero, highShifts));
    const __m128i spread[3] = {_mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
                               _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
                               _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
    for (int part = 0; part < 3; ++part) {
        auto *at = reinterpret_cast<__m128i *>(pixels + 16 * part);
        const __m128i raised = _mm_adds_epu8(_mm_loadu_si128(at), _mm_shuffle_epi8(up, spread[part]));
        _mm_storeu_si128(at, _mm_subs_epu8(raised, _mm_shuffle_epi8(down, spread[part])));
    }
}

// Sixteen lanes hold the states of sixteen neighbouring pixels of the row;
// sixteen columns' jump moves them all on to the next sixteen.
__attribute__((target("avx2"))) void AddNoiseAvx2(const NoiseRow &row, const RandomJump &column,
                                                  const RandomJump &sixteenColumns, int32_t amplitude,
                                                  const Division &division) {
    uint32_t laneStates[16];
    uint32_t state = row.firstState;
    for (uint32_t &laneState : laneStates) laneState = state, state = JumpState(column, state);
    __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(laneStates));
    __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(laneStates + 8));
    const __m256i multiplier = _mm256_set1_epi32(static_cast<int32_t>(sixteenColumns.multiplier));
    const __m256i increment = _mm256_set1_epi32(static_cast<int32_t>(sixteenColumns.increment));
    const bool narrow = FitsSixteenBits(amplitude);
    const __m256i amplitudeInt = _mm256_set1_epi32(amplitude);
    const __m256i amplitudeShort = _mm256_set1_epi16(static_cast<int16_t>(narrow ? amplitude : 0));
    uint32_t i = 0;
    for (; i + 16 <= row.count; i += 16) {
        // packs works within 128-bit halves; the permute restores pixel order.
        const __m256i shifts =
            narrow ? ShiftsOfSixteen(low, high, division, amplitudeShort)
                   : _mm256_permute4x64_epi64(_mm256_packs_epi32(ShiftsOf(low, division, amplitudeInt),
                                                                 ShiftsOf(high, division, amplitudeInt)),
                                              0xD8);
        ShiftSixteenPixels(row.pixels + 3 * static_cast<size_t>(i), shifts);
        low = _mm256_add_epi32(_mm256_mullo_epi32(low, multiplier), increment);
        high = _mm256_add_epi32(_mm256_mullo_epi32(high, multiplier), increment);
    }
    const auto nextState = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm256_castsi256_si128(low)));
    _mm256_zeroupper();
    AddNoiseOneByOne(row, i, nextState, column, amplitude);
}

}  // namespace

void AddNoiseToRows(const PixelRegion &region, int32_t amplitude, uint32_t start) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return;
    const uint64_t h = y1 - y0;
    const RandomJump column = JumpOfSteps(h);
    const RandomJump sixteenColumns = JumpOfSteps(16 * h);
    const Division division = DivisionBy(amplitude);
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2) && DivisionHolds(division, amplitude);
    const size_t bytes = (static_cast<size_t>(x1) - x0) * 3 * h;
    RunOnTwoThreads(y0, y1, bytes,
                    [&, pixels = pixels, height = height, stride = stride, x0 = x0, y0 = y0, x1 = x1](uint32_t first,
                                                                                                      uint32_t end) {
                        for (uint32_t y = end; y-- > first;) {
                            const NoiseRow row{pixels + PixelOffset(x0, y, height, stride), x1 - x0,
                                               JumpState(JumpOfSteps(uint64_t{y} - y0 + 1), start)};
                            if (avx2)
                                AddNoiseAvx2(row, column, sixteenColumns, amplitude, division);
                            else
                                AddNoiseOneByOne(row, 0, row.firstState, column, amplitude);
                        }
                    });
}
