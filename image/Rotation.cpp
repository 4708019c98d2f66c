// SPDX-License-Identifier: GPL-3.0-or-later
// Quarter turns in tiles of 64 x 64 pixels, so that the rows of the source
// and of the result that one tile touches stay in the cache while it is
// copied; the result's rows are filled in memory order.
#include "Rotation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "TwoThreads.h"

namespace {

enum class Turn { Left, Right };

constexpr uint32_t kTile = 64;

uint64_t LoadFourBytes(const uint8_t *at) {
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Four pixels of a tile row, each read as four bytes (the fourth belongs to
// the next pixel of the source row) and written as 12 bytes.
ptrdiff_t CopyFourPixels(const uint8_t *pixels, ptrdiff_t offset, ptrdiff_t step, uint8_t *to) {
    constexpr uint64_t kPixel = 0xFFFFFF;
    const uint8_t *from = pixels + offset;
    const uint64_t p0 = LoadFourBytes(from) & kPixel, p1 = LoadFourBytes(from + step) & kPixel;
    const uint64_t p2 = LoadFourBytes(from + 2 * step) & kPixel, p3 = LoadFourBytes(from + 3 * step) & kPixel;
    const uint64_t low = p0 | p1 << 24 | p2 << 48;
    const auto high = static_cast<uint32_t>(p2 >> 16 | p3 << 8);
    std::memcpy(to, &low, 8);
    std::memcpy(to + 8, &high, 4);
    return offset + 4 * step;
}

// The result's memory row m, pixel u, is the source's memory row
// H - 1 - u, pixel m turning left, and memory row u, pixel W - 1 - m turning
// right (from (u, v) <- (W - 1 - v, u) and (v, H - 1 - u) with v = W - 1 - m).
template <Turn turn>
void CopyTile(const Image &source, Image &turned, uint32_t rowBegin, uint32_t rowEnd, uint32_t uBegin, uint32_t uEnd) {
    const uint32_t width = source.Width(), height = source.Height();
    const auto sourceStride = static_cast<ptrdiff_t>(source.Stride());
    const ptrdiff_t step = turn == Turn::Left ? -sourceStride : sourceStride;
    const auto firstSourceRow = static_cast<ptrdiff_t>(turn == Turn::Left ? height - 1 - uBegin : uBegin);
    for (uint32_t row = rowBegin; row < rowEnd; ++row) {
        uint8_t *to = turned.Pixels() + row * static_cast<size_t>(turned.Stride()) + size_t{uBegin} * 3;
        const uint32_t x = turn == Turn::Left ? row : width - 1 - row;
        // Offsets rather than pointers: after the last pixel of a tile row
        // the next offset may lie outside the source.
        ptrdiff_t offset = firstSourceRow * sourceStride + static_cast<ptrdiff_t>(x) * source.BytesPerPixel();
        uint32_t u = uBegin;
        // Four-byte reads stay inside the source unless the pixel is the
        // last of its row in a 3-byte picture.
        if (x + 1 < width || source.BytesPerPixel() == 4)
            for (; u + 4 <= uEnd; u += 4, to += 12) offset = CopyFourPixels(source.Pixels(), offset, step, to);
        for (; u < uEnd; ++u, to += 3, offset += step) std::memcpy(to, source.Pixels() + offset, 3);
    }
}

template <Turn turn>
void CopyRows(const Image &source, Image &turned, uint32_t first, uint32_t end) {
    const uint32_t height = source.Height();
    for (uint32_t rowBegin = first; rowBegin < end; rowBegin += kTile) {
        const uint32_t rowEnd = std::min(end, rowBegin + kTile);
        for (uint32_t uBegin = 0; uBegin < height; uBegin += kTile)
            CopyTile<turn>(source, turned, rowBegin, rowEnd, uBegin, std::min(height, uBegin + kTile));
    }
}

// Builds the turned picture beside the source and only then replaces the
// source, so a failed allocation leaves the source untouched.
bool TurnQuarter(Image &picture, Turn turn) {
    if (!picture.IsValid()) return true;
    const uint32_t width = picture.Width(), height = picture.Height();
    Image turned;
    turned.Create(height, width);
    if (!turned.IsValid()) return false;
    RunOnTwoThreads(0, width, turned.ByteCount(), [&](uint32_t first, uint32_t end) {
        if (turn == Turn::Left)
            CopyRows<Turn::Left>(picture, turned, first, end);
        else
            CopyRows<Turn::Right>(picture, turned, first, end);
    });
    picture = std::move(turned);
    return true;
}

}  // namespace

bool TurnLeft(Image &picture) { return TurnQuarter(picture, Turn::Left); }

bool TurnRight(Image &picture) { return TurnQuarter(picture, Turn::Right); }
