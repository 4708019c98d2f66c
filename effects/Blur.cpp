// Blur routines, fast forms. Row by row from the top, with the mix done in
// integers (BlurMix.h) and 16 or 32 channels at a time with SSE2 or AVX2.
// The plain forms (BlurPlain.cpp) are the references they match byte for
// byte.
#include <immintrin.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "BlurMix.h"
#include "CpuSupport.h"
#include "Effects.h"

namespace {

// Which of the four mixes a run of bytes gets, in the order applied.
struct Mixes {
    bool up, down, right, left;
};

// The mixes on bytes [begin, end) of a row: `row` holds the pixels' own and
// horizontal neighbours' values, `up` and `down` the rows above and below.
void MixBytesScalar(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin,
                    size_t end, Mixes mixes) {
    for (size_t i = begin; i < end; ++i) {
        int32_t c = row[i];
        if (mixes.up) c = MixChannel(c, up[i]);
        if (mixes.down) c = MixChannel(c, down[i]);
        if (mixes.right) c = MixChannel(c, row[i + 3]);
        if (mixes.left) c = MixChannel(c, row[i - 3]);
        out[i] = static_cast<uint8_t>(c);
    }
}

inline __m128i Mix128(__m128i c, __m128i n, __m128i k) { return _mm_add_epi16(c, _mm_mulhi_epi16(_mm_sub_epi16(n, c), k)); }

// 16 bytes of the run starting at byte i.
template <bool kUp, bool kDown, bool kLeft>
inline void MixBlock16(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t i) {
    const __m128i k = _mm_set1_epi16(kBlurMixMultiplier), zero = _mm_setzero_si128();
    const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
    __m128i lo = _mm_unpacklo_epi8(own, zero), hi = _mm_unpackhi_epi8(own, zero);
    auto towards = [&](const uint8_t *source) {
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source));
        lo = Mix128(lo, _mm_unpacklo_epi8(n, zero), k);
        hi = Mix128(hi, _mm_unpackhi_epi8(n, zero), k);
    };
    if (kUp) towards(up + i);
    if (kDown) towards(down + i);
    towards(row + i + 3);
    if (kLeft) towards(row + i - 3);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(lo, hi));
}

// A run of at least 16 bytes, every one with a right neighbour; the last
// block overlaps the one before instead of running past the end (it reads
// only the inputs, so writing its bytes twice gives the same values).
template <bool kUp, bool kDown, bool kLeft>
void MixRunSse2(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin,
                size_t end) {
    size_t i = begin;
    for (; i + 16 <= end; i += 16) MixBlock16<kUp, kDown, kLeft>(up, row, down, out, i);
    if (i < end) MixBlock16<kUp, kDown, kLeft>(up, row, down, out, end - 16);
}

__attribute__((target("avx2"))) inline __m256i Widen(const uint8_t *bytes) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes)));
}

__attribute__((target("avx2"))) inline __m256i Mix256(__m256i c, const uint8_t *n, __m256i k) {
    return _mm256_add_epi16(c, _mm256_mulhi_epi16(_mm256_sub_epi16(Widen(n), c), k));
}

template <bool kUp, bool kDown, bool kLeft>
__attribute__((target("avx2"))) inline void MixBlock32(const uint8_t *up, const uint8_t *row, const uint8_t *down,
                                                       uint8_t *out, size_t i, __m256i k) {
    __m256i lo = Widen(row + i), hi = Widen(row + i + 16);
    if (kUp) lo = Mix256(lo, up + i, k), hi = Mix256(hi, up + i + 16, k);
    if (kDown) lo = Mix256(lo, down + i, k), hi = Mix256(hi, down + i + 16, k);
    lo = Mix256(lo, row + i + 3, k), hi = Mix256(hi, row + i + 19, k);
    if (kLeft) lo = Mix256(lo, row + i - 3, k), hi = Mix256(hi, row + i + 13, k);
    // packus works within each 128-bit half; the permute restores byte order.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(lo, hi), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), packed);
}

// As MixRunSse2 for a run of at least 32 bytes.
template <bool kUp, bool kDown, bool kLeft>
__attribute__((target("avx2"))) void MixRunAvx2(const uint8_t *up, const uint8_t *row, const uint8_t *down,
                                                uint8_t *out, size_t begin, size_t end) {
    const __m256i k = _mm256_set1_epi16(kBlurMixMultiplier);
    size_t i = begin;
    for (; i + 32 <= end; i += 32) MixBlock32<kUp, kDown, kLeft>(up, row, down, out, i, k);
    if (i < end) MixBlock32<kUp, kDown, kLeft>(up, row, down, out, end - 32, k);
    _mm256_zeroupper();
}

template <bool kUp, bool kDown, bool kLeft>
void MixRunWith(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin,
                size_t end) {
    if (end <= begin) return;
    if (end - begin >= 32 && CpuHasAvx2())
        MixRunAvx2<kUp, kDown, kLeft>(up, row, down, out, begin, end);
    else if (end - begin >= 16)
        MixRunSse2<kUp, kDown, kLeft>(up, row, down, out, begin, end);
    else
        MixBytesScalar(up, row, down, out, begin, end, Mixes{kUp, kDown, true, kLeft});
}

// Bytes [begin, end) that all have a right neighbour, mixed up (when `up`
// is given), down (when `down` is), right and, with `left`, left.
void MixRun(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin, size_t end,
            bool left) {
    const int which = (up ? 4 : 0) | (down ? 2 : 0) | (left ? 1 : 0);
    switch (which) {
        case 0: MixRunWith<false, false, false>(up, row, down, out, begin, end); break;
        case 1: MixRunWith<false, false, true>(up, row, down, out, begin, end); break;
        case 2: MixRunWith<false, true, false>(up, row, down, out, begin, end); break;
        case 3: MixRunWith<false, true, true>(up, row, down, out, begin, end); break;
        case 4: MixRunWith<true, false, false>(up, row, down, out, begin, end); break;
        case 5: MixRunWith<true, false, true>(up, row, down, out, begin, end); break;
        case 6: MixRunWith<true, true, false>(up, row, down, out, begin, end); break;
        default: MixRunWith<true, true, true>(up, row, down, out, begin, end); break;
    }
}

// One row of the copied blur over bytes [first, last) of the rectangle:
// all four mixes from untouched values (`up` and `down` null on the
// rectangle's top and bottom rows), written to `out`.
void BlurRow(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t first, size_t last) {
    const bool hasUp = up != nullptr, hasDown = down != nullptr;
    if (last - first == 3) {
        MixBytesScalar(up, row, down, out, first, last, Mixes{hasUp, hasDown, false, false});
        return;
    }
    MixBytesScalar(up, row, down, out, first, first + 3, Mixes{hasUp, hasDown, true, false});
    MixRun(up, row, down, out, first + 3, last - 3, true);
    MixBytesScalar(up, row, down, out, last - 3, last, Mixes{hasUp, hasDown, false, true});
}

// The copied blur with two row buffers of `stride` bytes each (`above` is
// not used when the rectangle has one row): the untouched rows above and
// of the current pixel are kept there, the row below is still untouched
// in the picture.
void BlurRows(uint8_t *pixels, uint8_t *above, uint8_t *current, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
              int32_t height, int32_t stride) {
    const size_t first = static_cast<size_t>(x0) * 3, last = static_cast<size_t>(x1) * 3;
    for (uint32_t y = y0; y < y1; ++y) {
        uint8_t *row = pixels + PixelOffset(0, y, height, stride);
        std::memcpy(current + first, row + first, last - first);
        const uint8_t *down = y + 1 < y1 ? row - stride : nullptr;
        BlurRow(y > y0 ? above : nullptr, current, down, row, first, last);
        std::swap(above, current);
    }
}

bool IsEmpty(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) { return x0 >= x1 || y0 >= y1; }

// Pixels per piece of a row in the in-place pass: its first three mixes
// are gathered in a buffer on the stack, then the left mixes run along it.
constexpr size_t kPiecePixels = 1024;

}  // namespace

bool NeighbourBlur(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                   int32_t height, int32_t stride) {
    if (IsEmpty(x0, y0, x1, y1)) return true;
    uint8_t *rows = static_cast<uint8_t *>(std::malloc(2 * static_cast<size_t>(stride)));
    if (!rows) return false;
    (void)width;
    BlurRows(pixels, rows, rows + stride, x0, y0, x1, y1, height, stride);
    std::free(rows);
    return true;
}

// The scratch serves as the two row buffers (one row when the picture has
// only one); its contents afterwards are of no use to the caller.
void NeighbourBlurUsing(uint8_t *pixels, uint8_t *scratch, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                        int32_t, int32_t height, int32_t stride) {
    if (IsEmpty(x0, y0, x1, y1)) return;
    uint8_t *second = height > 1 ? scratch + stride : scratch;
    BlurRows(pixels, scratch, second, x0, y0, x1, y1, height, stride);
}

// Order matters: row by row from the top and left to right along each
// row, the pixel above and the one to the left are already smoothed when
// read, exactly as in the column-by-column order, and the pixels below
// and to the right are not yet.
bool NeighbourBlurInPlace(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                          int32_t height, int32_t stride) {
    if (IsEmpty(x0, y0, x1, y1)) return true;
    uint8_t mixed[kPiecePixels * 3 + 32];
    const size_t first = static_cast<size_t>(x0) * 3, last = static_cast<size_t>(x1) * 3;
    for (uint32_t y = y0; y < y1; ++y) {
        uint8_t *row = pixels + PixelOffset(0, y, height, stride);
        const uint8_t *up = y > y0 ? row + stride : nullptr;
        const uint8_t *down = y + 1 < y1 ? row - stride : nullptr;
        for (size_t begin = first; begin < last; begin += kPiecePixels * 3) {
            const size_t end = last - begin > kPiecePixels * 3 ? begin + kPiecePixels * 3 : last;
            // Up, down and right into `mixed`, whose byte 0 stands for the
            // row's byte `begin`.
            const size_t count = end - begin, runCount = end == last ? count - 3 : count;
            const uint8_t *pieceUp = up ? up + begin : nullptr, *pieceDown = down ? down + begin : nullptr;
            MixRun(pieceUp, row + begin, pieceDown, mixed, 0, runCount, false);
            if (end == last)
                MixBytesScalar(pieceUp, row + begin, pieceDown, mixed, count - 3, count,
                               Mixes{up != nullptr, down != nullptr, false, false});
            // Left, along the row: each pixel takes its left neighbour's
            // value just finished.
            uint8_t *target = row + begin;
            size_t j = 0;
            if (begin == first) {
                target[0] = mixed[0], target[1] = mixed[1], target[2] = mixed[2];
                j = 3;
            }
            const uint8_t *previous = row + begin + j - 3;
            int32_t blue = previous[0], green = previous[1], red = previous[2];
            for (; j < count; j += 3) {
                blue = MixChannel(mixed[j], blue);
                green = MixChannel(mixed[j + 1], green);
                red = MixChannel(mixed[j + 2], red);
                target[j] = static_cast<uint8_t>(blue), target[j + 1] = static_cast<uint8_t>(green),
                target[j + 2] = static_cast<uint8_t>(red);
            }
        }
    }
    return true;
}
