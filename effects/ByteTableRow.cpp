// SPDX-License-Identifier: GPL-3.0-or-later
#include "ByteTableRow.h"

#include "VectorIntrinsics.h"

#include "VectorLevel.h"

namespace {

void ApplyByteTableScalar(uint8_t *bytes, size_t count, const uint8_t (&table)[256]) {
    for (size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

// The table as 16 rows of 16 entries: a byte's low four bits pick the entry
// within each row (one shuffle per row), its high four bits pick the row.
__attribute__((target("avx2"))) size_t ApplyByteTableAvx2(uint8_t *bytes, size_t count, const uint8_t (&table)[256]) {
    __m256i rows[16];
    for (int row = 0; row < 16; ++row)
        rows[row] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(table + 16 * row)));
    const __m256i lowFour = _mm256_set1_epi8(0x0F);
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i *at = reinterpret_cast<__m256i *>(bytes + i);
        const __m256i value = _mm256_loadu_si256(at);
        const __m256i entry = _mm256_and_si256(value, lowFour);
        const __m256i row = _mm256_and_si256(_mm256_srli_epi16(value, 4), lowFour);
        __m256i result = _mm256_shuffle_epi8(rows[0], entry);
        for (int r = 1; r < 16; ++r)
            result = _mm256_blendv_epi8(result, _mm256_shuffle_epi8(rows[r], entry),
                                        _mm256_cmpeq_epi8(row, _mm256_set1_epi8(static_cast<char>(r))));
        _mm256_storeu_si256(at, result);
    }
    _mm256_zeroupper();
    return i;
}

// The table as two 128-entry halves: one two-register byte permute looks up
// the low seven bits in each half, the top bit picks the half. The last
// bytes of the run go through a masked load and store (too slow for the
// rest).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) __m512i LookUpBytes(__m512i value,
                                                                           const __m512i (&quarters)[4]) {
    const __m512i low = _mm512_permutex2var_epi8(quarters[0], value, quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(quarters[2], value, quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(value), low, high);
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ApplyByteTableAvx512(uint8_t *bytes, size_t count,
                                                                                 const uint8_t (&table)[256]) {
    const __m512i quarters[4] = {_mm512_loadu_si512(table), _mm512_loadu_si512(table + 64),
                                 _mm512_loadu_si512(table + 128), _mm512_loadu_si512(table + 192)};
    size_t i = 0;
    for (; i + 64 <= count; i += 64)
        _mm512_storeu_si512(bytes + i, LookUpBytes(_mm512_loadu_si512(bytes + i), quarters));
    if (i < count) {
        const __mmask64 rest = (__mmask64{1} << (count - i)) - 1;
        _mm512_mask_storeu_epi8(bytes + i, rest, LookUpBytes(_mm512_maskz_loadu_epi8(rest, bytes + i), quarters));
    }
    _mm256_zeroupper();
}

}  // namespace

void ApplyByteTable(uint8_t *bytes, size_t count, const uint8_t (&table)[256]) {
    if (VectorLevelAtLeast(VectorLevel::Avx512)) return ApplyByteTableAvx512(bytes, count, table);
    const size_t done = VectorLevelAtLeast(VectorLevel::Avx2) ? ApplyByteTableAvx2(bytes, count, table) : 0;
    ApplyByteTableScalar(bytes + done, count - done, table);
}
