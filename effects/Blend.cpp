// SPDX-License-Identifier: GPL-3.0-or-later
// Blend routines, fast forms: combining a picture with a second one channel
// by channel, rows walked in memory order, 16 or 32 bytes at a time. The
// plain forms of the region routines are in BlendPlain.cpp.
#include "VectorIntrinsics.h"

#include "Effects.h"
#include "FloorScaleVectors.h"
#include "PictureCopy.h"
#include "RowRuns.h"
#include "VectorLevel.h"

namespace {

// Both branches of the overlay lie in 0..255 and every product fits in 16
// bits, so the vector forms compute both and pick by a < 128.
__m128i OverlayBytes16(__m128i a, __m128i b) {
    // Lanes are 16 bits wide and hold 0..255. A product can reach 255 * 255 = 65025, which is
    // negative as a signed lane, so the shifts must be logical, not arithmetic. The branch that is
    // not picked may leave 0..255 (65025 >> 7 is 508), which does no harm as the mask drops it.
    const __m128i full = _mm_set1_epi16(255);
    const __m128i dark = _mm_srli_epi16(_mm_mullo_epi16(a, b), 7);
    const __m128i light =
        _mm_sub_epi16(full, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, a), _mm_sub_epi16(full, b)), 7));
    const __m128i isDark = _mm_cmplt_epi16(a, _mm_set1_epi16(128));
    return _mm_or_si128(_mm_and_si128(isDark, dark), _mm_andnot_si128(isDark, light));
}

void OverlayRunSse2(uint8_t *run, const uint8_t *over, size_t count) {
    const __m128i zero = _mm_setzero_si128();
    size_t i = 0;
    // Whole blocks only; the loop below finishes the up to 15 bytes left over, so nothing past
    // `count` is read or written.
    for (; i + 16 <= count; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(run + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(over + i));
        const __m128i low = OverlayBytes16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = OverlayBytes16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(run + i), _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i) run[i] = static_cast<uint8_t>(OverlayChannel(run[i], over[i]));
}

__attribute__((target("avx2"))) __m256i OverlayBytes16(__m256i a, __m256i b) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i dark = _mm256_srli_epi16(_mm256_mullo_epi16(a, b), 7);
    const __m256i light = _mm256_sub_epi16(
        full, _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(full, a), _mm256_sub_epi16(full, b)), 7));
    // The operands are swapped to express a < 128 as 128 > a, since AVX2 has no signed less-than.
    // Each lane of the mask is all ones or all zeros, so the bytewise blend picks whole lanes.
    const __m256i isDark = _mm256_cmpgt_epi16(_mm256_set1_epi16(128), a);
    return _mm256_blendv_epi8(light, dark, isDark);
}

__attribute__((target("avx2"))) void OverlayRunAvx2(uint8_t *run, const uint8_t *over, size_t count) {
    const __m256i zero = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(run + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(over + i));
        // Unpack and pack both work within each 128-bit half, so the bytes come back in their
        // original order and no permute is needed.
        const __m256i low = OverlayBytes16(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero));
        const __m256i high = OverlayBytes16(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(run + i), _mm256_packus_epi16(low, high));
    }
    for (; i < count; ++i) run[i] = static_cast<uint8_t>(OverlayChannel(run[i], over[i]));
    // Clears the upper register halves, so that SSE code running afterwards does not pay for
    // mixing with AVX state.
    _mm256_zeroupper();
}

// Moves p towards o by the floored share. With p = 100, o = 50 and a factor of 0.25 the share is
// -12.5, floored to -13, giving 87; the double form truncates 87.5 to the same 87.
uint8_t BlendChannel(int32_t p, int32_t o, const FloorScale &scale) {
    return ClampChannel(p + FloorScaled(o - p, scale));
}

void BlendRunSse2(uint8_t *run, const uint8_t *over, size_t count, const FloorScale &scale) {
    const FloorScaleVectors128 vectors(scale);
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(run + i));
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i *>(over + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(run + i), MoveTowardsBytes(p, o, vectors));
    }
    // The leftover bytes take the scalar form with the same scale. It has to agree with
    // MoveTowardsBytes, or the result would depend on where a run happens to be split.
    for (; i < count; ++i) run[i] = BlendChannel(run[i], over[i], scale);
}

__attribute__((target("avx2"))) void BlendRunAvx2(uint8_t *run, const uint8_t *over, size_t count,
                                                  const FloorScale &scale) {
    const FloorScaleVectors256 vectors(scale);
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(run + i));
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(over + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(run + i), MoveTowardsBytes(p, o, vectors));
    }
    for (; i < count; ++i) run[i] = BlendChannel(run[i], over[i], scale);
    _mm256_zeroupper();
}

// The defining double arithmetic, for factors without an integer form.
void BlendRunInDouble(uint8_t *run, const uint8_t *over, size_t count, double f) {
    for (size_t i = 0; i < count; ++i) {
        const int32_t p = run[i], o = over[i];
        // p is added before the truncation. Truncating the share alone would turn -12.5 into -12
        // and give 88 instead of 87 in the case of p = 100, o = 50 and a factor of 0.25.
        run[i] = ClampChannel(static_cast<int64_t>(static_cast<double>(o - p) * f + p));
    }
}

__attribute__((target("avx2"))) void LiftAvx2(uint8_t *bytes, size_t count, uint8_t lift) {
    // A lift above 127 becomes a negative char where char is signed, but the bit pattern is kept
    // and the unsigned saturating add reads it as 0..255 again.
    const __m256i by = _mm256_set1_epi8(static_cast<char>(lift));
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        auto *at = reinterpret_cast<__m256i *>(bytes + i);
        _mm256_storeu_si256(at, _mm256_adds_epu8(_mm256_loadu_si256(at), by));
    }
    // Equals the saturating add: with a lift of 40, byte 214 becomes 254, while 215 fails the
    // comparison and gets 255, which is also its sum.
    for (; i < count; ++i) bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
    _mm256_zeroupper();
}

void LiftSse2(uint8_t *bytes, size_t count, uint8_t lift) {
    const __m128i by = _mm_set1_epi8(static_cast<char>(lift));
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        auto *at = reinterpret_cast<__m128i *>(bytes + i);
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), by));
    }
    for (; i < count; ++i) bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
}

}  // namespace

// Darkens below the middle and lightens from it on. For a = 100, b = 200 the result is 20000 >> 7
// = 156; for a = 200, b = 100 it is 255 - (155 * 55 >> 7) = 255 - 66 = 189. With both inputs in
// 0..255 the result stays there too, which lets the callers narrow it to a byte.
int32_t OverlayChannel(int32_t a, int32_t b) {
    if (a < 128) return (a * b) >> 7;
    return 255 - (((255 - b) * (255 - a)) >> 7);
}

// `other` is read at the same offsets as the picture, so it must share its height and stride. Each
// byte depends only on the two bytes at its own offset, so the runs can be split between threads
// in any way.
void OverlayRegions(const PixelRegion &region, const uint8_t *other) {
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    ForEachRowRunOnTwoThreads(region, [=](size_t offset, size_t count) {
        if (avx2)
            OverlayRunAvx2(region.pixels + offset, other + offset, count);
        else
            OverlayRunSse2(region.pixels + offset, other + offset, count);
    });
}

void BlendRegions(const PixelRegion &region, const uint8_t *other, float factor) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // (o - p) * f + p in double, truncated and clamped, is p + floor((o - p) * f)
    // clamped wherever FloorScale has a form: where truncation and floor
    // differ (a sum below 0) both clamp to 0.
    const std::optional<FloorScale> scale = FloorScaleFor(factor);
    if (!scale) {
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        ForEachRowRun(region, [=, pixels = pixels](size_t offset, size_t count) {
            BlendRunInDouble(pixels + offset, other + offset, count, factor);
        });
        return;
    }
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    // `scale` is captured by reference, so it must stay alive until both threads are done with
    // their runs.
    ForEachRowRunOnTwoThreads(region, [&, pixels = pixels, other, avx2](size_t offset, size_t count) {
        if (avx2)
            BlendRunAvx2(pixels + offset, other + offset, count, *scale);
        else
            BlendRunSse2(pixels + offset, other + offset, count, *scale);
    });
}

// Overlays the region with a twice blurred, brightened copy of itself. The blurs run on the copy,
// so the picture still holds its sharp values when the overlay reads them.
bool GlowOverlayRegion(const PixelRegion &region, int32_t lift, BlurPass blur) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    PictureCopy copy(pixels, height, stride);
    if (!copy.Ok()) return false;
    uint8_t *layer = copy.Data();
    // A blur that cannot take its own buffer fails before the picture is
    // written, so the picture stays as it was.
    if (!blur(RegionIn(layer, region))) return false;
    // The second pass blurs the result of the first for a softer layer. Its failure also returns
    // before the overlay, the only step that writes the picture.
    if (!blur(RegionIn(layer, region))) return false;
    // Lifts the whole copy, not just the region; the bytes outside do not matter, as the overlay
    // reads only the region's offsets.
    LiftBytes(layer, copy.Bytes(), lift);
    OverlayRegions(region, layer);
    return true;
}

void LiftBytes(uint8_t *bytes, size_t count, int32_t lift) {
    // A lift of 300 makes the limit -45, so every byte becomes 255. A lift of -10 makes it 265, so
    // every byte takes the sum, and 5 wraps to 251. A saturating add gives neither result for such
    // lifts.
    if (lift < 0 || lift > 255) {
        // Outside 0..255 the comparison no longer makes a saturating add:
        // kept byte by byte.
        for (size_t i = 0; i < count; ++i)
            bytes[i] = bytes[i] < 255 - lift ? static_cast<uint8_t>(bytes[i] + lift) : 255;
        return;
    }
    // Lifting and stopping at 255 is a saturating byte add.
    if (VectorLevelAtLeast(VectorLevel::Avx2))
        LiftAvx2(bytes, count, static_cast<uint8_t>(lift));
    else
        LiftSse2(bytes, count, static_cast<uint8_t>(lift));
}
