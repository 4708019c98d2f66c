// Quarter turns in tiles of 64 x 64 pixels, so that the rows of the source
// and of the result that one tile touches stay in the cache while it is
// copied; the result's rows are filled in memory order.
#include "Rotation.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "TwoThreads.h"

namespace {

enum class Turn { Left, Right };

constexpr uint32_t kTile = 64;

// The result's memory row m, pixel u, is the source's memory row
// H - 1 - u, pixel m turning left, and memory row u, pixel W - 1 - m turning
// right (from (u, v) <- (W - 1 - v, u) and (v, H - 1 - u) with v = W - 1 - m).
void CopyTile(const Image &source, Image &turned, Turn turn, uint32_t rowBegin, uint32_t rowEnd, uint32_t uBegin,
              uint32_t uEnd) {
    const uint32_t width = source.Width(), height = source.Height();
    const size_t sourceStride = static_cast<size_t>(source.Stride());
    const size_t pixelBytes = source.BytesPerPixel();
    const uint8_t *sourcePixels = source.Pixels();
    for (uint32_t row = rowBegin; row < rowEnd; ++row) {
        uint8_t *to = turned.Pixels() + row * static_cast<size_t>(turned.Stride()) + size_t{uBegin} * 3;
        const size_t x = turn == Turn::Left ? row : width - 1 - row;
        for (uint32_t u = uBegin; u < uEnd; ++u, to += 3) {
            const size_t sourceRow = turn == Turn::Left ? height - 1 - u : u;
            std::memcpy(to, sourcePixels + sourceRow * sourceStride + x * pixelBytes, 3);
        }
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
        for (uint32_t rowBegin = first; rowBegin < end; rowBegin += kTile) {
            const uint32_t rowEnd = std::min(end, rowBegin + kTile);
            for (uint32_t uBegin = 0; uBegin < height; uBegin += kTile)
                CopyTile(picture, turned, turn, rowBegin, rowEnd, uBegin, std::min(height, uBegin + kTile));
        }
    });
    turned.SetName(picture.Name());
    picture = std::move(turned);
    return true;
}

}  // namespace

bool TurnLeft(Image &picture) { return TurnQuarter(picture, Turn::Left); }

bool TurnRight(Image &picture) { return TurnQuarter(picture, Turn::Right); }
