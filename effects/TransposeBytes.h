// SPDX-License-Identifier: GPL-3.0-or-later
// TransposeBytes.h - turning a 16 x 16 block of bytes on its side, for
// routines that take numbers in one order and pixels in the other.
#pragma once

#include <cstddef>
#include <cstdint>

#include "VectorIntrinsics.h"

// Target row i, byte j = source row j, byte i. Each round interleaves rows
// i and i + 8; four rounds rotate the row and byte numbers' bits into each
// other's place.
inline void Transpose16(const uint8_t *source, size_t sourceStep, uint8_t *target, size_t targetStep) {
    __m128i a[16], b[16];
    for (int i = 0; i < 16; ++i) a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i * sourceStep));
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 8; ++i) {
            b[2 * i] = _mm_unpacklo_epi8(a[i], a[i + 8]);
            b[2 * i + 1] = _mm_unpackhi_epi8(a[i], a[i + 8]);
        }
        for (int i = 0; i < 16; ++i) a[i] = b[i];
    }
    for (int i = 0; i < 16; ++i) _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i * targetStep), a[i]);
}
