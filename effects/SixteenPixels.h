// SPDX-License-Identifier: GPL-3.0-or-later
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

// Permute tables between 16 packed pixels and sixteen 32-bit lanes.
struct SixteenPixelTables {
    alignas(64) uint8_t toChannel[3][64];  // lane p, low byte: byte 3p + channel
    alignas(64) uint8_t toGrey[64];        // bytes 3p, 3p + 1, 3p + 2: lane p's low byte
};

constexpr SixteenPixelTables MakeSixteenPixelTables() {
    SixteenPixelTables tables{};
    for (int i = 0; i < 64; ++i) {
        for (int c = 0; c < 3; ++c) tables.toChannel[c][i] = static_cast<uint8_t>(i % 4 == 0 ? 3 * (i / 4) + c : 0);
        tables.toGrey[i] = static_cast<uint8_t>(i < 48 ? 4 * (i / 3) : 0);
    }
    return tables;
}

inline constexpr SixteenPixelTables kSixteenPixelTables = MakeSixteenPixelTables();

// Channel `channel` (0 blue, 1 green, 2 red) of each pixel, zero-extended
// into a 32-bit lane.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i SixteenChannelLanes(__m512i pixels, int channel) {
    const __m512i table = _mm512_load_si512(kSixteenPixelTables.toChannel[channel]);
    return _mm512_maskz_permutexvar_epi8(0x1111111111111111ull, table, pixels);
}

// Sixteen grey pixels: each lane's low byte as blue, green and red.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i SixteenGreyPixels(__m512i lanes) {
    return _mm512_permutexvar_epi8(_mm512_load_si512(kSixteenPixelTables.toGrey), lanes);
}
