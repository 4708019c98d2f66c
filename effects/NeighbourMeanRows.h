// NeighbourMeanRows.h - the eight-neighbour mean of Neighbourhood.h worked
// out a whole row at a time, for the fast forms of the neighbourhood
// routines. Gives exactly SumNeighbours / NeighbourMean for every pixel.
//
// Rows are visited top to bottom and each result row is written in place
// as soon as it is known. That keeps snapshot semantics without a copy of
// the whole picture: the row below is still untouched when it is read,
// and the original of the row above (and of the row itself) is kept in a
// two-row window. Every routine built on this reads only the snapshot, so
// the visiting order cannot change its result.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Effects.h"

// Whether a whole-picture buffer could be had right now. The fast forms
// need only row buffers, but they keep the all-or-nothing promise of the
// plain forms: where the plain form could not get its snapshot, neither
// changes the picture. Untouched, the probe costs no page faults.
inline bool PictureMemoryAvailable(int32_t height, int32_t stride) {
    // volatile: the compiler may otherwise drop the pair and assume success.
    void *volatile probe = std::malloc(PictureBytes(height, stride) ? PictureBytes(height, stride) : 1);
    const bool available = probe != nullptr;
    std::free(probe);
    return available;
}

// Row buffers for one rectangle width, taken once and reused by every row
// (and by every pass of a caller that makes several).
class NeighbourRowWorkspace {
public:
    NeighbourRowWorkspace(uint32_t rectangleWidth, int32_t height, int32_t stride)
        : bytes_(static_cast<size_t>(rectangleWidth) * 3) {
        const size_t size = bytes_ ? bytes_ : 1;
        // The column sums are 16-bit: they start on a 16-byte boundary.
        columnsAt_ = (size * 3 + 15) & ~size_t{15};
        block_ = PictureMemoryAvailable(height, stride)
                     ? static_cast<uint8_t *>(std::malloc(columnsAt_ + size * sizeof(uint16_t)))
                     : nullptr;
    }
    ~NeighbourRowWorkspace() { std::free(block_); }
    NeighbourRowWorkspace(const NeighbourRowWorkspace &) = delete;
    NeighbourRowWorkspace &operator=(const NeighbourRowWorkspace &) = delete;

    bool Ok() const { return block_ != nullptr; }
    size_t Bytes() const { return bytes_; }
    uint8_t *Original(int which) { return block_ + which * bytes_; }
    uint8_t *Means() { return block_ + 2 * bytes_; }
    uint16_t *Columns() { return reinterpret_cast<uint16_t *>(block_ + columnsAt_); }

private:
    size_t bytes_;
    size_t columnsAt_ = 0;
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

// Means of one row from its column sums. `rows` is how many of the three
// rows are present (1 to 3); the row has n / 3 pixels.
inline void MeansOfRow(uint8_t *means, const uint16_t *columns, const uint8_t *own, size_t n, int rows) {
    if (n == 3) {
        for (size_t i = 0; i < 3; ++i) means[i] = static_cast<uint8_t>((columns[i] - own[i]) / (rows - 1));
        return;
    }
    const int edgeCount = 2 * rows - 1, innerCount = 3 * rows - 1;
    for (size_t i = 0; i < 3; ++i) {
        means[i] = static_cast<uint8_t>((columns[i] + columns[i + 3] - own[i]) / edgeCount);
        const size_t j = n - 3 + i;
        means[j] = static_cast<uint8_t>((columns[j - 3] + columns[j] - own[j]) / edgeCount);
    }
    if (innerCount == 8) {
        for (size_t i = 3; i + 3 < n; ++i)
            means[i] = static_cast<uint8_t>(
                static_cast<uint16_t>(columns[i - 3] + columns[i] + columns[i + 3] - own[i]) >> 3);
    } else {
        for (size_t i = 3; i + 3 < n; ++i)
            means[i] = static_cast<uint8_t>((columns[i - 3] + columns[i] + columns[i + 3] - own[i]) / innerCount);
    }
}

}  // namespace neighbour_rows

// Calls writeRow(target, own, means, n) for every row of the rectangle:
// `target` is the row's first byte of the rectangle in the picture, `own`
// its original bytes, `means` the neighbour mean of every byte, n the
// bytes of the row inside the rectangle (3 per pixel). A one-pixel
// rectangle has no neighbours and is skipped, as in the plain forms.
template <class WriteRow>
void ForEachNeighbourMeanRow(NeighbourRowWorkspace &workspace, uint8_t *pixels, uint32_t x0, uint32_t y0,
                             uint32_t x1, uint32_t y1, int32_t height, int32_t stride, WriteRow &&writeRow) {
    if (x0 >= x1 || y0 >= y1) return;
    if (x1 - x0 == 1 && y1 - y0 == 1) return;
    const size_t n = static_cast<size_t>(x1 - x0) * 3;
    uint8_t *above = nullptr;
    int current = 0;
    for (uint32_t y = y0; y < y1; ++y) {
        uint8_t *target = pixels + PixelOffset(x0, y, height, stride);
        uint8_t *own = workspace.Original(current);
        std::memcpy(own, target, n);
        const bool hasBelow = y + 1 < y1;
        const uint8_t *below = hasBelow ? pixels + PixelOffset(x0, y + 1, height, stride) : nullptr;
        neighbour_rows::SumColumns(workspace.Columns(), own, above, below, n);
        neighbour_rows::MeansOfRow(workspace.Means(), workspace.Columns(), own, n,
                                   1 + (above != nullptr) + (below != nullptr));
        writeRow(target, static_cast<const uint8_t *>(own), static_cast<const uint8_t *>(workspace.Means()), n);
        above = own;
        current ^= 1;
    }
}
