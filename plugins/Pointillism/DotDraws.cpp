// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotDraws.h"

#include "RandomJump.h"
#include "VectorIntrinsics.h"
#include "VectorLevel.h"

namespace {

constexpr uint64_t kEvenBits = 0x5555555555555555ull;

// r / 100 and r / 255 as a multiply and shift, for every number 0..32767
// the generator gives.
constexpr int32_t kOver100 = 5243, kOver100Shift = 19;
constexpr int32_t kOver255 = 32897, kOver255Shift = 23;

constexpr bool QuotientsHold() {
    for (int32_t r = 0; r < 32768; ++r)
        if ((r * kOver100) >> kOver100Shift != r / 100 || (r * kOver255) >> kOver255Shift != r / 255) return false;
    return true;
}
static_assert(QuotientsHold());

// 16 numbers from 16 states: which ask for a second draw (r % 100 > 10),
// and r % 255 + 1 in the low byte of each 32-bit lane.
struct SixteenNumbers {
    __mmask16 asks;
    __m512i thresholds;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2"))) SixteenNumbers NumbersOf(__m512i states) {
    const __m512i r = _mm512_and_si512(_mm512_srli_epi32(states, 16), _mm512_set1_epi32(0x7FFF));
    const __m512i over100 = _mm512_srli_epi32(_mm512_mullo_epi32(r, _mm512_set1_epi32(kOver100)), kOver100Shift);
    const __m512i over255 = _mm512_srli_epi32(_mm512_mullo_epi32(r, _mm512_set1_epi32(kOver255)), kOver255Shift);
    const __m512i rest100 = _mm512_sub_epi32(r, _mm512_mullo_epi32(over100, _mm512_set1_epi32(100)));
    const __m512i rest255 = _mm512_sub_epi32(r, _mm512_mullo_epi32(over255, _mm512_set1_epi32(255)));
    return {_mm512_cmpgt_epi32_mask(rest100, _mm512_set1_epi32(10)), _mm512_add_epi32(rest255, _mm512_set1_epi32(1))};
}

// The position (1-based) of the `need`-th set bit of `bits`.
int NthSetBit(uint64_t bits, uint32_t need) {
    for (uint32_t i = 1; i < need; ++i) bits &= bits - 1;
    return __builtin_ctzll(bits) + 1;
}

}  // namespace

// The rule d[i] = asks[i - 1] && !d[i - 1], for all 64 bits at once: in
// each run of asking numbers, every other number after the run's start is
// a second draw. Adding the odd-positioned run starts to the runs flips
// the runs that start on odd bits, which sorts them by parity.
uint64_t SecondDraws(uint64_t asks, bool &carry) {
    const uint64_t carried = carry ? 1 : 0;
    asks &= ~carried;  // a second draw asks for nothing
    const uint64_t follows = asks << 1 | carried;
    const uint64_t oddStarts = asks & ~kEvenBits & ~follows;
    uint64_t evenStarts = 0;
    carry = __builtin_add_overflow(oddStarts, asks, &evenStarts);
    return (kEvenBits ^ (evenStarts << 1)) & follows;
}

bool CanDrawDotThresholds() {
    static const bool has = __builtin_cpu_supports("avx512vbmi2");
    return has && VectorLevelAtLeast(VectorLevel::Avx512);
}

// The stream is taken 64 numbers a step (four registers of 16 states, each
// moved on by a jump of 64). A pixel's threshold sits at the number after
// its first: the second draw's value where that is one, 0 otherwise; the
// numbers right after first draws are compressed out in order.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2"))) uint32_t DrawDotThresholds(uint32_t state,
                                                                                              size_t pixelCount,
                                                                                              uint8_t *thresholds) {
    if (pixelCount == 0) return state;
    alignas(64) uint32_t first[64];
    for (uint32_t i = 0; i < 64; ++i) first[i] = JumpState(JumpOfSteps(i + 1), state);
    __m512i states[4];
    for (int part = 0; part < 4; ++part) states[part] = _mm512_load_si512(first + 16 * part);
    const RandomJump step = JumpOfSteps(64);
    const __m512i stepMultiplier = _mm512_set1_epi32(static_cast<int32_t>(step.multiplier));
    const __m512i stepIncrement = _mm512_set1_epi32(static_cast<int32_t>(step.increment));
    const __m512i lowBytes = _mm512_set1_epi32(0xFF);
    bool secondCarry = false;
    uint64_t lastFirstDraw = 0;  // bit 63 of the previous step's first draws
    size_t done = 0;
    for (uint64_t base = 0;; base += 64) {
        uint64_t asks = 0;
        __m512i values[4];
        for (int part = 0; part < 4; ++part) {
            const SixteenNumbers numbers = NumbersOf(states[part]);
            asks |= static_cast<uint64_t>(numbers.asks) << (16 * part);
            values[part] = _mm512_and_si512(numbers.thresholds, lowBytes);
            states[part] = _mm512_add_epi32(_mm512_mullo_epi32(states[part], stepMultiplier), stepIncrement);
        }
        // The 64 values as bytes, in stream order.
        const __m512i bytes = _mm512_inserti64x4(
            _mm512_castsi256_si512(_mm256_setr_m128i(_mm512_cvtepi32_epi8(values[0]), _mm512_cvtepi32_epi8(values[1]))),
            _mm256_setr_m128i(_mm512_cvtepi32_epi8(values[2]), _mm512_cvtepi32_epi8(values[3])), 1);
        const uint64_t second = SecondDraws(asks, secondCarry);
        const uint64_t firstDraws = ~second;
        const uint64_t afterFirst = firstDraws << 1 | lastFirstDraw;
        lastFirstDraw = firstDraws >> 63;
        const __m512i picked = _mm512_maskz_compress_epi8(afterFirst, _mm512_maskz_mov_epi8(second, bytes));
        _mm512_storeu_si512(thresholds + done, picked);
        const auto count = static_cast<size_t>(__builtin_popcountll(afterFirst));
        if (done + count >= pixelCount) {
            // The last pixel's first draw is the number before the bit that
            // carries its threshold; a second draw follows it there.
            const int bit = NthSetBit(afterFirst, static_cast<uint32_t>(pixelCount - done)) - 1;
            const uint64_t lastDraw = base + static_cast<uint64_t>(bit) + ((second >> bit) & 1);
            _mm256_zeroupper();
            return JumpState(JumpOfSteps(lastDraw), state);
        }
        done += count;
    }
}
