// SPDX-License-Identifier: GPL-3.0-or-later
// Tone routines, fast forms: each pixel changes by itself, so rows are
// walked in memory order and a channel's new value depends on its old
// value alone. The plain forms are in TonePlain.cpp.
#include "VectorIntrinsics.h"

#include <cstdint>

#include "Effects.h"
#include "FloorScaleVectors.h"
#include "RowRuns.h"
#include "VectorLevel.h"

namespace {

// The sum is formed in int, so it can leave the byte range before it is clamped: 250 with a shift
// of 20 gives 270 and is stored as 255. It serves the bytes left over after the vector loops and
// has to agree with their saturating arithmetic.
uint8_t OffsetChannel(uint8_t value, int32_t shift) {
    const int32_t v = value + shift;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// A shift of 0..255 up or down is a saturating byte add or subtract.
__attribute__((target("avx2"))) void OffsetRunAvx2(uint8_t *run, size_t count, int32_t shift) {
    // At most one of the two vectors is non-zero, so doing the add and then the subtract clamps
    // once, in the direction of the shift. With a shift of -30, up holds 0 and down holds 30, and
    // a byte of 20 ends at 0. The shift must already lie within -255..255, as OffsetRegion
    // ensures, or the cast to a byte would drop its high bits.
    const __m256i up = _mm256_set1_epi8(static_cast<char>(shift > 0 ? shift : 0));
    const __m256i down = _mm256_set1_epi8(static_cast<char>(shift < 0 ? -shift : 0));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        auto *at = reinterpret_cast<__m256i *>(run + i);
        _mm256_storeu_si256(at, _mm256_subs_epu8(_mm256_adds_epu8(_mm256_loadu_si256(at), up), down));
    }
    // Up to 31 bytes remain here. They are done one at a time because a full 32-byte store would
    // also change bytes to the right of the rectangle.
    for (; i < count; ++i) run[i] = OffsetChannel(run[i], shift);
    _mm256_zeroupper();
}

// Same method as OffsetRunAvx2 with 16 bytes a step; both must give identical bytes, since the
// processor decides which one runs.
void OffsetRunSse2(uint8_t *run, size_t count, int32_t shift) {
    const __m128i up = _mm_set1_epi8(static_cast<char>(shift > 0 ? shift : 0));
    const __m128i down = _mm_set1_epi8(static_cast<char>(shift < 0 ? -shift : 0));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        auto *at = reinterpret_cast<__m128i *>(run + i);
        _mm_storeu_si128(at, _mm_subs_epu8(_mm_adds_epu8(_mm_loadu_si128(at), up), down));
    }
    for (; i < count; ++i) run[i] = OffsetChannel(run[i], shift);
}

// The defining double arithmetic, once per channel value.
void FillContrastTable(uint8_t (&table)[256], float factor) {
    const double f = factor;
    for (int v = 0; v < 256; ++v) {
        // Both branches scale the distance from 128, and the cast then drops the fraction. With a
        // factor of 1.5, 101 gives 128 - 27 * 1.5 = 87.5, stored as 87, and 155 gives 168.5,
        // stored as 168.
        const double t = v < 128 ? 128.0 - static_cast<double>(128 - v) * f : static_cast<double>(v - 128) * f + 128.0;
        table[v] = ClampChannel(static_cast<int64_t>(t));
    }
}

// Contrast is 128 moved towards v by the factor: 128 + floor((v - 128) * f).
bool ContrastTableIsFloorScale(const uint8_t (&table)[256], const FloorScale &scale) {
    // A byte has just 256 values, so comparing them all proves that the integer form and the table
    // agree. The contrast runs depend on this, because they use vectors for most of a row and the
    // table for its end.
    for (int v = 0; v < 256; ++v)
        if (table[v] != ClampChannel(128 + FloorScaled(v - 128, scale))) return false;
    return true;
}

__attribute__((target("avx2"))) void ContrastRunAvx2(uint8_t *run, size_t count, const FloorScale &scale,
                                                     const uint8_t (&table)[256]) {
    const FloorScaleVectors256 vectors(scale);
    // 128 is the value contrast leaves alone whatever the factor; the cast keeps its bit pattern,
    // 0x80, for an intrinsic that takes signed bytes.
    const __m256i middle = _mm256_set1_epi8(static_cast<char>(128));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        auto *at = reinterpret_cast<__m256i *>(run + i);
        _mm256_storeu_si256(at, MoveTowardsBytes(middle, _mm256_loadu_si256(at), vectors));
    }
    // The tail reads the table instead of repeating the integer arithmetic, which leaves no seam
    // within a row once the table has been checked against the scale.
    for (; i < count; ++i) run[i] = table[run[i]];
    _mm256_zeroupper();
}

void ContrastRunSse2(uint8_t *run, size_t count, const FloorScale &scale, const uint8_t (&table)[256]) {
    const FloorScaleVectors128 vectors(scale);
    const __m128i middle = _mm_set1_epi8(static_cast<char>(128));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        auto *at = reinterpret_cast<__m128i *>(run + i);
        _mm_storeu_si128(at, MoveTowardsBytes(middle, _mm_loadu_si128(at), vectors));
    }
    for (; i < count; ++i) run[i] = table[run[i]];
}

}  // namespace

void InvertRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // directly. An empty region is turned away inside ForEachRowRun.
    ForEachRowRun(region, [pixels = pixels](size_t offset, size_t count) {
        uint8_t *run = pixels + offset;
        for (size_t i = 0; i < count; ++i) run[i] = static_cast<uint8_t>(255 - run[i]);
    });
}

void OffsetRegion(const PixelRegion &region, int32_t offset) {
    // Beyond +-255 every channel clamps the same way as at +-255.
    const int32_t shift = offset > 255 ? 255 : offset < -255 ? -255 : offset;
    // The processor level is looked up once for the region, not once per row.
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    ForEachRowRun(region, [=](size_t rowOffset, size_t count) {
        if (avx2)
            OffsetRunAvx2(region.pixels + rowOffset, count, shift);
        else
            OffsetRunSse2(region.pixels + rowOffset, count, shift);
    });
}

void ContrastRegion(const PixelRegion &region, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // Returning here spares an empty region the work of filling and checking the table.
    if (IsEmpty(region)) return;
    uint8_t table[256];
    FillContrastTable(table, factor);
    const std::optional<FloorScale> scale = FloorScaleFor(factor);
    // Factors without an exact integer form (far outside what the plug-ins
    // use) take the table byte by byte.
    if (!scale || !ContrastTableIsFloorScale(table, *scale)) {
        // The table lives on this stack frame and is captured by reference; the rows only read it,
        // so both threads can share it.
        ForEachRowRunOnTwoThreads(region, [pixels = pixels, &table](size_t offset, size_t count) {
            uint8_t *run = pixels + offset;
            for (size_t i = 0; i < count; ++i) run[i] = table[run[i]];
        });
        return;
    }
    // From here on scale holds a value and has matched the table for every byte, so the lambda may
    // dereference it on either thread.
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    ForEachRowRunOnTwoThreads(region, [&, pixels = pixels, avx2](size_t offset, size_t count) {
        if (avx2)
            ContrastRunAvx2(pixels + offset, count, *scale, table);
        else
            ContrastRunSse2(pixels + offset, count, *scale, table);
    });
}
