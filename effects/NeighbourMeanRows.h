// SPDX-License-Identifier: GPL-3.0-or-later
// NeighbourMeanRows.h - the eight-neighbour mean of Neighbourhood.h worked
// out a whole row at a time, for the fast forms of the neighbourhood
// routines. Gives exactly SumNeighbours / NeighbourMean for every pixel.
//
// Each result row is written in place as soon as it is known, and every
// routine built on this reads only the picture as it was: the original of
// the row just done is kept in a row buffer, the row still to come is read
// untouched from the picture. So the visiting order cannot change the
// result, and rows are visited in memory order (bottom row first, as the
// rows are stored bottom-up). A large rectangle is cut into two bands of
// rows worked on two threads; the two rows at the cut are saved first, so
// neither band reads a row the other one writes.
#pragma once

#include "VectorIntrinsics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Effects.h"
#include "TwoThreads.h"
#include "VectorLevel.h"

// Whether a whole-picture buffer could be had right now. The fast forms
// need only row buffers, but they keep the all-or-nothing promise of the
// plain forms: where the plain form could not get its snapshot, neither
// changes the picture. Untouched, the probe costs no page faults (the
// allocation is mapped and unmapped without being written: about 10
// microseconds for a 24-megapixel picture).
inline bool PictureMemoryAvailable(int32_t height, int32_t stride) {
    // volatile: the compiler may otherwise drop the pair and assume success.
    void *volatile probe = std::malloc(PictureBytes(height, stride) ? PictureBytes(height, stride) : 1);
    const bool available = probe != nullptr;
    std::free(probe);
    return available;
}

// The row buffers one band of rows works with.
struct NeighbourBandBuffers {
    uint8_t *original[2];  // the last two rows' bytes as they were
    uint8_t *means;
    uint16_t *columns;
};

// Row buffers for one rectangle width, taken once and reused by every row
// (and by every pass of a caller that makes several): one set for each of
// the two bands, and the two rows saved at the cut between them.
class NeighbourRowWorkspace {
public:
    NeighbourRowWorkspace(uint32_t rectangleWidth, int32_t height, int32_t stride)
        : bytes_(static_cast<size_t>(rectangleWidth) * 3),
          // Every buffer starts on a 64-byte boundary, so vector loads of
          // the 16-bit column sums never split a cache line needlessly.
          step_((bytes_ + 64) & ~size_t{63}) {
        block_ = PictureMemoryAvailable(height, stride)
                     ? static_cast<uint8_t *>(std::aligned_alloc(64, kBuffers * step_))
                     : nullptr;
    }
    ~NeighbourRowWorkspace() { std::free(block_); }
    NeighbourRowWorkspace(const NeighbourRowWorkspace &) = delete;
    NeighbourRowWorkspace &operator=(const NeighbourRowWorkspace &) = delete;

    bool Ok() const { return block_ != nullptr; }
    size_t Bytes() const { return bytes_; }
    NeighbourBandBuffers Band(int which) {
        uint8_t *start = block_ + which * kBandBuffers * step_;
        return {{start, start + step_}, start + 2 * step_, reinterpret_cast<uint16_t *>(start + 3 * step_)};
    }
    // The rows on either side of the cut between the bands, as they were.
    uint8_t *CutRow(int which) { return block_ + (2 * kBandBuffers + which) * step_; }

private:
    // Two originals, the means and the 16-bit column sums (two buffers' worth).
    static constexpr size_t kBandBuffers = 5;
    static constexpr size_t kBuffers = 2 * kBandBuffers + 2;
    size_t bytes_;
    size_t step_;
    uint8_t *block_;
};

namespace neighbour_rows {

// Column sums over the rows present: the row itself, plus above and below.
inline void SumColumns(uint16_t *columns, const uint8_t *own, const uint8_t *above, const uint8_t *below, size_t n) {
    if (above && below)
        for (size_t i = 0; i < n; ++i) columns[i] = static_cast<uint16_t>(own[i] + above[i] + below[i]);
    else if (above)
        for (size_t i = 0; i < n; ++i) columns[i] = static_cast<uint16_t>(own[i] + above[i]);
    else if (below)
        for (size_t i = 0; i < n; ++i) columns[i] = static_cast<uint16_t>(own[i] + below[i]);
    else
        for (size_t i = 0; i < n; ++i) columns[i] = own[i];
}

// Means of bytes [begin, end) of one row from its column sums (those from
// begin - 3 to end + 3 within the row). `rows` is how many of the three
// rows are present (1 to 3); the row has n / 3 pixels.
inline void MeansOfRow(uint8_t *means, const uint16_t *columns, const uint8_t *own, size_t begin, size_t end, size_t n,
                       int rows) {
    if (n == 3) {
        for (size_t i = 0; i < 3; ++i) means[i] = static_cast<uint8_t>((columns[i] - own[i]) / (rows - 1));
        return;
    }
    const int edgeCount = 2 * rows - 1, innerCount = 3 * rows - 1;
    if (begin == 0)
        for (size_t i = 0; i < 3; ++i)
            means[i] = static_cast<uint8_t>((columns[i] + columns[i + 3] - own[i]) / edgeCount);
    if (end == n)
        for (size_t j = n - 3; j < n; ++j)
            means[j] = static_cast<uint8_t>((columns[j - 3] + columns[j] - own[j]) / edgeCount);
    const size_t first = begin < 3 ? 3 : begin, last = end > n - 3 ? n - 3 : end;
    if (innerCount == 8) {
        for (size_t i = first; i < last; ++i)
            means[i] =
                static_cast<uint8_t>(static_cast<uint16_t>(columns[i - 3] + columns[i] + columns[i + 3] - own[i]) >> 3);
    } else {
        for (size_t i = first; i < last; ++i)
            means[i] = static_cast<uint8_t>((columns[i - 3] + columns[i] + columns[i + 3] - own[i]) / innerCount);
    }
}

// A row is worked a piece of this many bytes (whole pixels) at a time, so
// that the piece's column sums and means stay in the first-level cache.
constexpr size_t kRowPieceBytes = 3 * 512;

// Where one band lies: rows [first, end) of the rectangle [y0, y1), and the
// saved rows beyond its ends where they belong to the other band (null at
// the rectangle's own edges).
struct NeighbourBand {
    uint32_t first, end;
    const uint8_t *savedAbove, *savedBelow;
};

// Rows of one band, bottom row first. Row y + 1 is already written by then,
// so its original comes from the row buffer; row y - 1 is still untouched.
template <class WriteRow>
inline void WalkBand(NeighbourBandBuffers buffers, const NeighbourBand &band, uint8_t *pixels, uint32_t x0, size_t n,
                     int32_t height, int32_t stride, WriteRow &writeRow) {
    const uint8_t *below = band.savedBelow;
    int current = 0;
    for (uint32_t y = band.end; y-- > band.first;) {
        uint8_t *target = pixels + PixelOffset(x0, y, height, stride);
        uint8_t *own = buffers.original[current];
        const uint8_t *above = y > band.first ? target + stride : band.savedAbove;
        const int rows = 1 + (above != nullptr) + (below != nullptr);
        size_t saved = 0;  // the row's bytes copied to `own` so far
        for (size_t begin = 0; begin < n; begin += kRowPieceBytes) {
            const size_t end = std::min(n, begin + kRowPieceBytes);
            const size_t from = begin < 3 ? 0 : begin - 3, to = std::min(n, end + 3);
            // The originals the piece needs, up to its right neighbours,
            // saved before the piece is written.
            std::memcpy(own + saved, target + saved, to - saved);
            saved = to;
            SumColumns(buffers.columns + from, own + from, above ? above + from : nullptr,
                       below ? below + from : nullptr, to - from);
            MeansOfRow(buffers.means, buffers.columns, own, begin, end, n, rows);
            writeRow(target + begin, static_cast<const uint8_t *>(own + begin),
                     static_cast<const uint8_t *>(buffers.means + begin), end - begin);
        }
        below = own;
        current ^= 1;
    }
}

// The same compiled for AVX2, where the processor has it.
template <class WriteRow>
__attribute__((target("avx2"), flatten)) void WalkBandAvx2(NeighbourBandBuffers buffers, const NeighbourBand &band,
                                                           uint8_t *pixels, uint32_t x0, size_t n, int32_t height,
                                                           int32_t stride, WriteRow &writeRow) {
    WalkBand(buffers, band, pixels, x0, n, height, stride, writeRow);
    _mm256_zeroupper();
}

template <class WriteRow>
void WalkBandOnThisCpu(NeighbourBandBuffers buffers, const NeighbourBand &band, uint8_t *pixels, uint32_t x0, size_t n,
                       int32_t height, int32_t stride, WriteRow &writeRow) {
    if (VectorLevelAtLeast(VectorLevel::Avx2))
        WalkBandAvx2(buffers, band, pixels, x0, n, height, stride, writeRow);
    else
        WalkBand(buffers, band, pixels, x0, n, height, stride, writeRow);
}

}  // namespace neighbour_rows

// Calls writeRow(target, own, means, n) for every row of the rectangle, a
// piece of the row at a time: `target` is the piece's first byte in the
// picture, `own` its original bytes, `means` the neighbour mean of every
// byte, n the piece's bytes (3 per pixel). writeRow must write
// only `target`'s n bytes and may be called from two threads at once. A
// one-pixel rectangle has no neighbours and is skipped, as in the plain
// forms.
template <class WriteRow>
void ForEachNeighbourMeanRow(NeighbourRowWorkspace &workspace, const PixelRegion &region, WriteRow &&writeRow) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    using neighbour_rows::NeighbourBand;
    if (IsEmpty(region)) return;
    if (x1 - x0 == 1 && y1 - y0 == 1) return;
    const size_t n = static_cast<size_t>(x1 - x0) * 3;
    const uint32_t cut = y0 + (y1 - y0) / 2;
    const bool twoBands = cut > y0;
    if (twoBands) {
        std::memcpy(workspace.CutRow(0), pixels + PixelOffset(x0, cut - 1, height, stride), n);
        std::memcpy(workspace.CutRow(1), pixels + PixelOffset(x0, cut, height, stride), n);
    }
    const NeighbourBand bands[2] = {{y0, twoBands ? cut : y1, nullptr, twoBands ? workspace.CutRow(1) : nullptr},
                                    {cut, y1, workspace.CutRow(0), nullptr}};
    RunOnTwoThreads(
        0, twoBands ? 2 : 1, n * (y1 - y0),
        [&, pixels = pixels, x0 = x0, height = height, stride = stride](uint32_t firstBand, uint32_t endBand) {
            for (uint32_t which = firstBand; which < endBand; ++which)
                neighbour_rows::WalkBandOnThisCpu(workspace.Band(static_cast<int>(which)), bands[which], pixels, x0, n,
                                                  height, stride, writeRow);
        });
}
