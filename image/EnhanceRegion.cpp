// SPDX-License-Identifier: GPL-3.0-or-later
// Enhance: an automatic levels stretch from the mean of the bright and of
// the dark pixels, blended 40 % into the picture. The statistics are sums,
// so they are gathered row by row in memory order; each channel value then
// maps through one table.
#include "VectorIntrinsics.h"

#include <algorithm>

#include "ByteTableRow.h"
#include "ExactLuminance.h"
#include "QuickEffects.h"
#include "RowRuns.h"
#include "VectorLevel.h"

namespace {

// Pixels brighter than 140 and darker than 60 are averaged; the middle
// tones are not counted. 64-bit, so that no photo overflows them.
struct LevelSums {
    uint64_t brightSum = 0, brightCount = 0, darkSum = 0, darkCount = 0;

    void Add(const LevelSums &other) {
        brightSum += other.brightSum;
        brightCount += other.brightCount;
        darkSum += other.darkSum;
        darkCount += other.darkCount;
    }
};

struct Levels {
    uint32_t dark;    // mapped to 0
    uint32_t bright;  // mapped to about 255
};

// The limits are strict: luminances 60 and 140 themselves enter neither sum. The vector versions
// must keep the same limits, or the levels would depend on the processor.
void SumPixels(const uint8_t *pixel, uint32_t count, LevelSums &sums) {
    for (uint32_t i = 0; i < count; ++i, pixel += 3) {
        const uint32_t luminance = ExactLuminanceOf(pixel);
        if (luminance > 140) {
            sums.brightSum += luminance;
            ++sums.brightCount;
        } else if (luminance < 60) {
            sums.darkSum += luminance;
            ++sums.darkCount;
        }
    }
}

// Widens while adding: the eight lanes are summed in 64 bits, since their total could exceed what
// one 32-bit lane holds. The aligned store needs the alignas on the array.
__attribute__((target("avx2"))) uint64_t AddLanes(__m256i lanes) {
    alignas(32) uint32_t values[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(values), lanes);
    uint64_t total = 0;
    for (uint32_t value : values) total += value;
    return total;
}

// 32-bit lane sums are added into the 64-bit ones at least every this many
// pixels per lane, long before 255 times it could overflow them.
constexpr uint32_t kPixelsPerLaneFlush = 1u << 16;

// Sums a row 8 pixels at a time in 32-bit lanes, empties the lanes into the 64-bit sums after each
// block, and lets SumPixels finish the pixels the wide loop leaves.
__attribute__((target("avx2"))) void SumRowAvx2(const uint8_t *row, uint32_t count, LevelSums &sums) {
    const __m256i above = _mm256_set1_epi32(140), below = _mm256_set1_epi32(60);
    const uint32_t wide = PixelsForLuminances8(count);
    for (uint32_t start = 0; start < wide;) {
        // A block gives each lane at most 65536 luminances, so a lane sum stays at or below 255 *
        // 65536 = 16711680, far inside 32 bits.
        const uint32_t stop = std::min(wide, start + 8 * kPixelsPerLaneFlush);
        __m256i brightSum = _mm256_setzero_si256(), brightCount = brightSum, darkSum = brightSum, darkCount = brightSum;
        for (; start < stop; start += 8) {
            const __m256i luminances = Luminances8Avx2(row + size_t{start} * 3);
            const __m256i bright = _mm256_cmpgt_epi32(luminances, above);
            // The operands are swapped because AVX2 has only a greater-than compare for integers.
            const __m256i dark = _mm256_cmpgt_epi32(below, luminances);
            brightSum = _mm256_add_epi32(brightSum, _mm256_and_si256(luminances, bright));
            // A true compare leaves -1 in the lane, so subtracting the mask adds 1 to the count.
            brightCount = _mm256_sub_epi32(brightCount, bright);
            darkSum = _mm256_add_epi32(darkSum, _mm256_and_si256(luminances, dark));
            darkCount = _mm256_sub_epi32(darkCount, dark);
        }
        sums.brightSum += AddLanes(brightSum);
        sums.brightCount += AddLanes(brightCount);
        sums.darkSum += AddLanes(darkSum);
        sums.darkCount += AddLanes(darkCount);
    }
    _mm256_zeroupper();
    SumPixels(row + size_t{wide} * 3, count - wide, sums);
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) uint64_t AddLanes(__m512i lanes) {
    return AddLanes(_mm512_castsi512_si256(lanes)) + AddLanes(_mm512_extracti64x4_epi64(lanes, 1));
}

// Takes 16 pixels a step and handles the end of the row with a lane mask, so it needs no scalar
// tail. Only the luminance sums live in 32-bit lanes and need the block flush; the counts go
// straight into 64-bit integers.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void SumRowAvx512(const uint8_t *row, uint32_t count,
                                                                         LevelSums &sums) {
    const __m512i above = _mm512_set1_epi32(140), below = _mm512_set1_epi32(60);
    uint64_t brightCount = 0, darkCount = 0;
    for (uint32_t start = 0; start < count;) {
        // Taking the minimum with the pixels left keeps stop within the row and the addition from
        // overflowing. A full block is a multiple of 16, so only the last step of a row can be
        // partial.
        const uint32_t stop = start + std::min(count - start, 16 * kPixelsPerLaneFlush);
        __m512i brightSum = _mm512_setzero_si512(), darkSum = brightSum;
        for (; start < stop; start += 16) {
            const uint32_t inRun = std::min(stop - start, 16u);
            const __m512i luminances = Luminances16Avx512(LoadSixteenPixels(row + size_t{start} * 3, count - start));
            // One bit for each pixel really in the row: 5 pixels give 0x1F, 16 give 0xFFFF.
            // Without it a spare lane holding 0 would be counted as a dark pixel.
            const auto lanes = static_cast<__mmask16>((1u << inRun) - 1);
            const __mmask16 bright = _mm512_mask_cmpgt_epi32_mask(lanes, luminances, above);
            const __mmask16 dark = _mm512_mask_cmplt_epi32_mask(lanes, luminances, below);
            brightSum = _mm512_mask_add_epi32(brightSum, bright, brightSum, luminances);
            darkSum = _mm512_mask_add_epi32(darkSum, dark, darkSum, luminances);
            brightCount += static_cast<uint64_t>(__builtin_popcount(bright));
            darkCount += static_cast<uint64_t>(__builtin_popcount(dark));
        }
        sums.brightSum += AddLanes(brightSum);
        sums.darkSum += AddLanes(darkSum);
    }
    sums.brightCount += brightCount;
    sums.darkCount += darkCount;
    _mm256_zeroupper();
}

// Gathers the sums over the region's rows, on up to two threads, and turns them into the mean dark
// and mean bright luminance. It only reads the pixels.
Levels MeasureLevels(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // One set of sums for each of the (at most two) threads, told apart by
    // where their rows start.
    LevelSums lower, upper;
    const bool avx512 = VectorLevelAtLeast(VectorLevel::Avx512), avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    // An empty region must not get in here, as the unsigned differences would wrap to huge sizes.
    // Its sums stay 0, which gives dark 0 and bright 1.
    if (x0 < x1 && y0 < y1)
        RunOnTwoThreads(y0, y1, size_t{x1 - x0} * 3 * (y1 - y0),
                        [&, pixels = pixels, height = height, stride = stride, x0 = x0, y0 = y0, x1 = x1](
                            uint32_t first, uint32_t end) {
                            // Only the range that begins at y0 uses lower, so the threads never
                            // write the same sums and need no lock.
                            LevelSums &sums = first == y0 ? lower : upper;
                            // Rows are stored bottom-up, so counting y down walks memory forwards.
                            // The test comes before the decrement, which lets the loop end
                            // properly when first is 0.
                            for (uint32_t y = end; y-- > first;) {
                                const uint8_t *row = pixels + PixelOffset(x0, y, height, stride);
                                if (avx512)
                                    SumRowAvx512(row, x1 - x0, sums);
                                else if (avx2)
                                    SumRowAvx2(row, x1 - x0, sums);
                                else
                                    SumPixels(row, x1 - x0, sums);
                            }
                        });
    lower.Add(upper);
    // A count of 0 becomes 1, so a picture without bright or dark pixels divides 0 by 1 instead of
    // by 0.
    lower.brightCount = std::max<uint64_t>(lower.brightCount, 1);
    lower.darkCount = std::max<uint64_t>(lower.darkCount, 1);
    // The means are truncated: dark pixels of 10 and 25 give 35 / 2 = 17. The lower bound of 1 on
    // bright matters when no pixel was bright, because EnhanceRegion divides by it.
    return Levels{static_cast<uint32_t>(std::clamp<uint64_t>(lower.darkSum / lower.darkCount, 0, 60)),
                  static_cast<uint32_t>(std::clamp<uint64_t>(lower.brightSum / lower.brightCount, 1, 255))};
}

// Stretches the value away from the dark level, then moves it 40 % of the way there. With dark 51,
// bright 204 and so a gain of about 1.35, value 100 stretches to 66 and ends as 100 - 13.6,
// truncated to 86.
uint8_t StretchChannel(int32_t value, const Levels &levels, double gain) {
    // Values below the dark level come out negative and are clamped to 0.
    const int32_t stretched =
        std::clamp(static_cast<int32_t>((value - static_cast<int32_t>(levels.dark)) * gain), 0, 255);
    // The result lies between value and stretched, both within 0 to 255, so it needs no clamp of
    // its own.
    return static_cast<uint8_t>(value + (stretched - value) * static_cast<double>(0.4f));
}

}  // namespace

void EnhanceRegion(const PixelRegion &region) {
    // The levels must be complete before the first row is rewritten, because the rows are changed
    // in place and would otherwise feed altered pixels into the means.
    const Levels levels = MeasureLevels(region);
    const double oneOver255 = static_cast<double>(1.0f / 255.0f);
    // A lower bright mean raises the gain, and a higher dark mean adds up to about 0.12 to it:
    // dark 51 and bright 204 give 1.25 + 0.1.
    const double gain = 255.0 / levels.bright + levels.dark * oneOver255 * 0.5;
    uint8_t stretched[256];
    // The new value depends only on the old one and the levels, so 256 evaluations serve every
    // channel of every pixel.
    for (int32_t value = 0; value < 256; ++value) stretched[value] = StretchChannel(value, levels, gain);
    ForEachPixelRowOnTwoThreads(
        region, [&stretched](uint8_t *row, uint32_t count) { ApplyByteTable(row, size_t{count} * 3, stretched); });
}
