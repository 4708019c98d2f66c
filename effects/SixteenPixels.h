// SixteenPixels.h - loading and storing the 48 bytes of 16 pixels in one
// AVX-512 register, for routines that work 16 pixels a step. Masked loads
// and stores are much slower than plain ones, so they are kept for the
// end of a run.
#pragma once

#include <cstdint>

#include "VectorIntrinsics.h"

// Reads 64 bytes where the run has them, through a mask otherwise;
// `pixelsInRun` counts the pixels from `pixels` to the run's end.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i LoadSixteenPixels(const uint8_t *pixels,
                                                                                       uint32_t pixelsInRun) {
    if (pixelsInRun >= 22) return _mm512_loadu_si512(pixels);
    const uint32_t bytes = 3 * (pixelsInRun < 16 ? pixelsInRun : 16);
    return _mm512_maskz_loadu_epi8((__mmask64{1} << bytes) - 1, pixels);
}

// Writes the register's first 3 * count bytes (count 1 to 16) and nothing
// beyond them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void StoreSixteenPixels(uint8_t *pixels, __m512i bytes,
                                                                                     uint32_t count) {
    if (count >= 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pixels), _mm512_castsi512_si256(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + 32), _mm512_extracti32x4_epi32(bytes, 2));
        return;
    }
    _mm512_mask_storeu_epi8(pixels, (__mmask64{1} << (3 * count)) - 1, bytes);
}
