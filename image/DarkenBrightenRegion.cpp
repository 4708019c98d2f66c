// SPDX-License-Identifier: GPL-3.0-or-later
// The two fixed steps of 10 on every channel: a saturating byte subtract
// or add over each row's bytes.
#include <emmintrin.h>

#include "QuickEffects.h"
#include "RowRuns.h"

namespace {

constexpr uint8_t kStep = 10;

// The direction is a template argument, so the choice is made at compile time and not for each
// byte.
template <bool darken>
void StepRow(uint8_t *bytes, size_t count) {
    const __m128i step = _mm_set1_epi8(static_cast<char>(kStep));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        __m128i *at = reinterpret_cast<__m128i *>(bytes + i);
        const __m128i value = _mm_loadu_si128(at);
        // Saturation stops a channel at the ends of its range: darkening 7 gives 0 and brightening
        // 250 gives 255, with no wrap.
        _mm_storeu_si128(at, darken ? _mm_subs_epu8(value, step) : _mm_adds_epu8(value, step));
    }
    // The last 0 to 15 bytes get the same saturating step one by one, so no byte past the row is
    // touched.
    for (; i < count; ++i) {
        if (darken)
            bytes[i] = bytes[i] >= kStep ? static_cast<uint8_t>(bytes[i] - kStep) : 0;
        else
            bytes[i] = bytes[i] <= 255 - kStep ? static_cast<uint8_t>(bytes[i] + kStep) : 255;
    }
}

}  // namespace

void DarkenRegion(const PixelRegion &region) {
    // Rows arrive with a count of pixels, while StepRow counts bytes, three to a pixel.
    ForEachPixelRowOnTwoThreads(region, [](uint8_t *row, uint32_t count) { StepRow<true>(row, size_t{count} * 3); });
}

void BrightenRegion(const PixelRegion &region) {
    ForEachPixelRowOnTwoThreads(region, [](uint8_t *row, uint32_t count) { StepRow<false>(row, size_t{count} * 3); });
}
