/*
 * Replaces each byte of a buffer, in place, by its entry in a 256-byte table. ApplyByteTable gives
 * whole blocks of 32 bytes to the AVX2 path when the processor has it, learns from the return
 * value how many bytes that covered, and leaves the rest, or the whole buffer without AVX2, to the
 * scalar loop. Both paths do the same lookup, so where the split falls does not affect the result.
 */
#include "ByteTableRow.h"

#include <immintrin.h>

#include "CpuSupport.h"

namespace {

void ApplyByteTableScalar(uint8_t *bytes, size_t count, const uint8_t (&table)[256]) {
    for (size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

// The table as 16 rows of 16 entries: a byte's low four bits pick the entry
// within each row (one shuffle per row), its high four bits pick the row.
__attribute__((target("avx2"))) size_t ApplyByteTableAvx2(uint8_t *bytes, size_t count,
                                                          const uint8_t (&table)[256]) {
    __m256i rows[16];
    for (int row = 0; row < 16; ++row)
        rows[row] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(table + 16 * row)));
    const __m256i lowFour = _mm256_set1_epi8(0x0F);
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        __m256i *at = reinterpret_cast<__m256i *>(bytes + i);
        const __m256i value = _mm256_loadu_si256(at);
        const __m256i entry = _mm256_and_si256(value, lowFour);
        // There is no 8-bit shift, so the 16-bit one drags bits of the neighbouring byte in, and
        // the mask removes them. Byte 0x37 gives row 3 and entry 7, which is table[55].
        const __m256i row = _mm256_and_si256(_mm256_srli_epi16(value, 4), lowFour);
        __m256i result = _mm256_shuffle_epi8(rows[0], entry);
        // Every row is shuffled, but a byte keeps only the result whose r equals its own row
        // number.
        for (int r = 1; r < 16; ++r)
            result = _mm256_blendv_epi8(result, _mm256_shuffle_epi8(rows[r], entry),
                                        _mm256_cmpeq_epi8(row, _mm256_set1_epi8(static_cast<char>(r))));
        _mm256_storeu_si256(at, result);
    }
    _mm256_zeroupper();
    return i;
}

}  // namespace

void ApplyByteTable(uint8_t *bytes, size_t count, const uint8_t (&table)[256]) {
    const size_t done = CpuHasAvx2() ? ApplyByteTableAvx2(bytes, count, table) : 0;
    ApplyByteTableScalar(bytes + done, count - done, table);
}
