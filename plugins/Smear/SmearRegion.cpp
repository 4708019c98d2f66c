// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmearRegion.h"

#include "VectorIntrinsics.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>

#include "Effects.h"
#include "FloorScaleVectors.h"
#include "NeighbourMeanRows.h"
#include "PictureCopy.h"
#include "TwoThreads.h"

int64_t SmearStep(int64_t running, int32_t target, float follow) {
    const double next =
        static_cast<double>(running) + static_cast<double>(target - running) * static_cast<double>(follow);
    const double lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
    return static_cast<int64_t>(std::clamp(next, lowest, highest));
}

bool SmearRegionPlain(const PixelRegion &region, float follow) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;
    for (uint32_t x = x0; x < x1; ++x) {
        // The trail starts at the picture's top row, also when the
        // rectangle starts lower down.
        const uint8_t *top = snapshot.Data() + PixelOffset(x, 0, height, stride);
        int64_t running[3] = {top[0], top[1], top[2]};
        for (uint32_t y = y0; y < y1; ++y) {
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel) {
                running[channel] = SmearStep(running[channel], snapshot.Data()[offset + channel], follow);
                pixels[offset + channel] = ClampChannel(running[channel]);
            }
        }
    }
    return true;
}

namespace {

// With follow in 0..1 each step lands between r and s (both 0..255 and
// exact in double), so neither clamp can act and 32 bits hold the value.
inline void SmearBytesFollowing(uint8_t *pixels, int32_t *running, size_t first, size_t end, uint32_t x0, uint32_t y0,
                                uint32_t y1, int32_t height, int32_t stride, double follow) {
    for (uint32_t y = y0; y < y1; ++y) {
        uint8_t *row = pixels + PixelOffset(x0, y, height, stride);
        for (size_t i = first; i < end; ++i) {
            const int32_t value = static_cast<int32_t>(running[i] + static_cast<double>(row[i] - running[i]) * follow);
            running[i] = value;
            row[i] = static_cast<uint8_t>(value);
        }
    }
}

__attribute__((target("avx2"), flatten)) void SmearBytesFollowingAvx2(uint8_t *pixels, int32_t *running, size_t first,
                                                                      size_t end, uint32_t x0, uint32_t y0, uint32_t y1,
                                                                      int32_t height, int32_t stride, double follow) {
    SmearBytesFollowing(pixels, running, first, end, x0, y0, y1, height, stride, follow);
    _mm256_zeroupper();
}

// Where follow has an exact integer form (FloorScale.h), the step is
// r + floor((s - r) * follow) (the sum lies between r and s, so truncating
// it is its floor): 32 bytes at a time in 16-bit lanes, the running colour
// kept as bytes.
__attribute__((target("avx2"))) void SmearBytesByScale(uint8_t *pixels, uint8_t *running, size_t first, size_t end,
                                                       uint32_t x0, uint32_t y0, uint32_t y1, int32_t height,
                                                       int32_t stride, const FloorScale &scale) {
    const FloorScaleVectors256 vectors(scale);
    // The running colour moves down the picture, and rows are stored
    // bottom-up, so this walks memory backwards, which the processor's own
    // prefetching follows poorly: the row two ahead is asked for here.
    const auto ahead = -2 * static_cast<ptrdiff_t>(stride);
    for (uint32_t y = y0; y < y1; ++y) {
        uint8_t *row = pixels + PixelOffset(x0, y, height, stride);
        const bool prefetch = y + 2 < y1;
        size_t i = first;
        for (; i + 32 <= end; i += 32) {
            if (prefetch) _mm_prefetch(reinterpret_cast<const char *>(row + i + ahead), _MM_HINT_T0);
            const __m256i moved =
                MoveTowardsBytes(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(running + i)),
                                 _mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + i)), vectors);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(running + i), moved);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(row + i), moved);
        }
        for (; i < end; ++i)
            row[i] = running[i] = static_cast<uint8_t>(running[i] + FloorScaled(row[i] - running[i], scale));
    }
    _mm256_zeroupper();
}

}  // namespace

bool SmearRegion(const PixelRegion &region, float follow) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region)) return true;
    const size_t n = static_cast<size_t>(x1 - x0) * 3;
    if (!(follow >= 0.0f && follow <= 1.0f)) return SmearRegionPlain(region, follow);
    // Where the plain form could not get its snapshot, the picture stays
    // as it was here too; the probe is never touched, so it costs no faults.
    const bool avx2 = VectorLevelAtLeast(VectorLevel::Avx2);
    const std::optional<FloorScale> scale = avx2 ? FloorScaleFor(follow) : std::nullopt;
    // One running value for each byte of a row: a byte in the integer form,
    // 32 bits otherwise.
    const size_t valueBytes = scale ? 1 : sizeof(int32_t);
    void *running = PictureMemoryAvailable(height, stride) ? std::malloc(n * valueBytes) : nullptr;
    if (!running) return false;
    // Each pixel is read once, before it is written, and the top row is read
    // first: every read sees the picture as it was, without a snapshot.
    // Every byte's column is a chain of its own, so the columns are shared
    // out between two threads.
    const uint8_t *top = pixels + PixelOffset(x0, 0, height, stride);
    auto *runningBytes = static_cast<uint8_t *>(running);
    auto *runningValues = static_cast<int32_t *>(running);
    for (size_t i = 0; i < n; ++i) {
        if (scale)
            runningBytes[i] = top[i];
        else
            runningValues[i] = top[i];
    }
    RunOnTwoThreads(0, static_cast<uint32_t>(n), n * (y1 - y0),
                    [&, pixels = pixels, x0 = x0, y0 = y0, y1 = y1, height = height, stride = stride](uint32_t first,
                                                                                                      uint32_t end) {
                        if (scale)
                            SmearBytesByScale(pixels, runningBytes, first, end, x0, y0, y1, height, stride, *scale);
                        else if (avx2)
                            SmearBytesFollowingAvx2(pixels, runningValues, first, end, x0, y0, y1, height, stride,
                                                    follow);
                        else
                            SmearBytesFollowing(pixels, runningValues, first, end, x0, y0, y1, height, stride, follow);
                    });
    std::free(running);
    return true;
}
