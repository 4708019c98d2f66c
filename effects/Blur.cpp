// SPDX-License-Identifier: GPL-3.0-or-later
// Blur routines, fast forms. Row by row, with the mix done in integers
// (BlurMix.h) and 16 or 32 channels at a time with SSE2 or AVX2; the
// copied blur in memory order and in two halves on two threads, the
// in-place blur with sixteen rows side by side on large pictures, groups of
// sixteen rows alternating between two threads. The
// plain forms (BlurPlain.cpp) are the references they match byte for byte.
#include "VectorIntrinsics.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "BlurMix.h"
#include "Effects.h"
#include "StopRequest.h"
#include "TransposeBytes.h"
#include "TwoThreads.h"
#include "VectorLevel.h"

namespace {

bool UseAvx2() { return VectorLevelAtLeast(VectorLevel::Avx2); }

// Which of the four mixes a run of bytes gets, in the order applied.
struct Mixes {
    bool up, down, right, left;
};

// The mixes on bytes [begin, end) of a row: `row` holds the pixels' own and
// horizontal neighbours' values, `up` and `down` the rows above and below.
void MixBytesScalar(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin, size_t end,
                    Mixes mixes) {
    for (size_t i = begin; i < end; ++i) {
        int32_t c = row[i];
        if (mixes.up) c = MixChannel(c, up[i]);
        if (mixes.down) c = MixChannel(c, down[i]);
        if (mixes.right) c = MixChannel(c, row[i + 3]);
        if (mixes.left) c = MixChannel(c, row[i - 3]);
        out[i] = static_cast<uint8_t>(c);
    }
}

inline __m128i Mix128(__m128i c, __m128i n, __m128i k) {
    return _mm_add_epi16(c, _mm_mulhi_epi16(_mm_sub_epi16(n, c), k));
}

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
void MixRunSse2(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin, size_t end) {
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
void MixRunWith(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *out, size_t begin, size_t end) {
    if (end <= begin) return;
    if (end - begin >= 32 && UseAvx2())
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

// The copied blur over rows [begin, end) of the rectangle, bottom row
// first so that the rows are walked in memory order (rows are stored
// bottom-up). `buffers` holds two rows of `stride` bytes that keep the
// untouched copies of the current row and the one below it.
// `originalAbove` and `originalBelow` are untouched copies of rows
// begin - 1 and end, or null where the rectangle ends there.
void BlurRowRange(uint8_t *pixels, uint8_t *buffers, size_t first, size_t last, uint32_t begin, uint32_t end,
                  const uint8_t *originalAbove, const uint8_t *originalBelow, int32_t height, int32_t stride) {
    uint8_t *current = buffers, *spare = buffers + stride;
    const uint8_t *down = originalBelow;
    for (uint32_t y = end; y-- > begin;) {
        uint8_t *row = pixels + PixelOffset(0, y, height, stride);
        std::memcpy(current + first, row + first, last - first);
        BlurRow(y > begin ? row + stride : originalAbove, current, down, row, first, last);
        down = current;
        std::swap(current, spare);
    }
}

// Row buffers the copied blur needs: two per half, and the untouched
// copies of the two rows where the halves meet.
constexpr int32_t kRowsForTwoHalves = 6;

bool WorthTwoHalves(uint32_t y0, uint32_t y1, int32_t height, int32_t stride) {
    return y1 - y0 >= 2 && height >= kRowsForTwoHalves &&
           static_cast<size_t>(y1 - y0) * static_cast<size_t>(stride) >= kBytesWorthASecondThread;
}

// The copied blur in two halves of the rows, on two threads where one can
// be had. `buffers` holds kRowsForTwoHalves rows. The rows where the
// halves meet are copied before either half starts, so each half reads
// its neighbour's untouched values whichever half runs first.
void BlurInTwoHalves(uint8_t *pixels, uint8_t *buffers, size_t first, size_t last, uint32_t y0, uint32_t y1,
                     int32_t height, int32_t stride) {
    const uint32_t middle = y0 + (y1 - y0) / 2;
    uint8_t *lastOfUpper = buffers + 4 * static_cast<size_t>(stride), *firstOfLower = lastOfUpper + stride;
    std::memcpy(lastOfUpper + first, pixels + PixelOffset(0, middle - 1, height, stride) + first, last - first);
    std::memcpy(firstOfLower + first, pixels + PixelOffset(0, middle, height, stride) + first, last - first);
    const size_t bytes = static_cast<size_t>(y1 - y0) * (last - first);
    RunOnTwoThreads(0, 2, bytes, [&](uint32_t half, uint32_t endHalf) {
        for (; half < endHalf; ++half) {
            if (half == 0)
                BlurRowRange(pixels, buffers, first, last, y0, middle, nullptr, firstOfLower, height, stride);
            else
                BlurRowRange(pixels, buffers + 2 * static_cast<size_t>(stride), first, last, middle, y1, lastOfUpper,
                             nullptr, height, stride);
        }
    });
}

// The copied blur with `buffers` of two rows, or kRowsForTwoHalves rows
// when WorthTwoHalves.
void BlurRows(const PixelRegion &region, uint8_t *buffers) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const size_t first = static_cast<size_t>(x0) * 3, last = static_cast<size_t>(x1) * 3;
    if (WorthTwoHalves(y0, y1, height, stride))
        BlurInTwoHalves(pixels, buffers, first, last, y0, y1, height, stride);
    else
        BlurRowRange(pixels, buffers, first, last, y0, y1, nullptr, nullptr, height, stride);
}

// ---- the in-place pass, one row at a time ----------------------------------

// Pixels per piece of a row in the in-place pass: its first three mixes
// are gathered in a buffer on the stack, then the left mixes run along it.
constexpr size_t kPiecePixels = 1024;

// Order matters: row by row from the top and left to right along each
// row, the pixel above and the one to the left are already smoothed when
// read, exactly as in the column-by-column order, and the pixels below
// and to the right are not yet.
void BlurInPlaceByRows(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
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
}

// ---- the in-place pass, sixteen rows side by side --------------------------
// The left mixes form a chain along each row: every pixel waits for the
// one to its left. Here a group of sixteen rows runs its chains at once,
// row r of the group in 16-bit lane r, each row one piece behind the row
// above it, so that the row above has finished a piece (and read the
// untouched values of this row there) before this row mixes towards it.
// Pieces are transposed between row order and lane order around the
// chains. Each group of sixteen starts after the group above it has begun,
// by the same rule (see BlurGroupsOnTwoThreads).

constexpr uint32_t kLanes = 16;
constexpr size_t kLanePiecePixels = 64;
constexpr size_t kLanePieceBytes = kLanePiecePixels * 3;
constexpr size_t kLaneBlocks = kLanePieceBytes / 16;

bool WorthLanes(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    return y1 - y0 >= kLanes && x1 - x0 >= kLanes * kLanePiecePixels;
}

// One step's pieces: `rows` in row order (the first three mixes, later
// the finished values), `lanes` in lane order, and each lane's left
// neighbour value per channel to start its chain from.
struct LanePieces {
    alignas(32) uint8_t rows[kLanes][kLanePieceBytes];
    alignas(32) uint8_t lanes[kLanePieceBytes][kLanes];
    alignas(32) uint8_t start[3][kLanes];
};

// The left mixes along every lane, over `count` bytes, in place in
// `lanes`.
void MixLeftLanesSse2(LanePieces &pieces, size_t count) {
    const __m128i k = _mm_set1_epi16(kBlurMixMultiplier), zero = _mm_setzero_si128();
    __m128i lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
        const __m128i start = _mm_load_si128(reinterpret_cast<const __m128i *>(pieces.start[c]));
        lo[c] = _mm_unpacklo_epi8(start, zero), hi[c] = _mm_unpackhi_epi8(start, zero);
    }
    for (size_t j = 0; j < count; j += 3)
        for (int c = 0; c < 3; ++c) {
            __m128i *lane = reinterpret_cast<__m128i *>(pieces.lanes[j + c]);
            const __m128i mixed = _mm_load_si128(lane);
            lo[c] = Mix128(_mm_unpacklo_epi8(mixed, zero), lo[c], k);
            hi[c] = Mix128(_mm_unpackhi_epi8(mixed, zero), hi[c], k);
            _mm_store_si128(lane, _mm_packus_epi16(lo[c], hi[c]));
        }
}

__attribute__((target("avx2"))) void MixLeftLanesAvx2(LanePieces &pieces, size_t count) {
    const __m256i k = _mm256_set1_epi16(kBlurMixMultiplier);
    __m256i left[3];
    for (int c = 0; c < 3; ++c) left[c] = Widen(pieces.start[c]);
    for (size_t j = 0; j < count; j += 3)
        for (int c = 0; c < 3; ++c) {
            const __m256i mixed = Widen(pieces.lanes[j + c]);
            left[c] = _mm256_add_epi16(mixed, _mm256_mulhi_epi16(_mm256_sub_epi16(left[c], mixed), k));
            // packus works within each 128-bit half; quarters 0 and 2 hold the bytes.
            const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(left[c], left[c]), 0x08);
            _mm_store_si128(reinterpret_cast<__m128i *>(pieces.lanes[j + c]), _mm256_castsi256_si128(packed));
        }
    _mm256_zeroupper();
}

// Where a lane is: the row and the byte its piece begins at; `step` below
// 0 while it waits for its turn, `begin` at the rectangle's end when its
// row is done.
struct Lane {
    int64_t step;
    uint32_t y;
    size_t begin;
};

class LaneBlur {
public:
    explicit LaneBlur(const PixelRegion &region)
        : pixels_(region.pixels), y0_(region.y0), y1_(region.y1), first_(static_cast<size_t>(region.x0) * 3),
          last_(static_cast<size_t>(region.x1) * 3), height_(region.height), stride_(region.stride) {
        std::memset(&pieces_, 0, sizeof pieces_);
    }

    size_t Groups() const { return (y1_ - y0_ + kLanes - 1) / kLanes; }
    // Row r of a group does its piece k at step r + k.
    size_t StepsPerGroup() const { return (last_ - first_ + kLanePieceBytes - 1) / kLanePieceBytes + kLanes - 1; }

    // The rows of group `group`, calling before(step) ahead of each step and
    // after(step) once it is stored.
    template <typename Before, typename After>
    void RunGroup(size_t group, const Before &before, const After &after) {
        for (uint32_t r = 0; r < kLanes; ++r)
            lanes_[r] = Lane{-static_cast<int64_t>(r), y0_ + static_cast<uint32_t>(group) * kLanes + r, first_};
        for (size_t step = 0; step < StepsPerGroup(); ++step) {
            before(step);
            RunStep();
            after(step);
        }
    }

private:
    void RunStep() {
        for (uint32_t r = 0; r < kLanes; ++r)
            if (IsActive(lanes_[r])) MixUpDownRight(r);
        for (size_t block = 0; block < kLaneBlocks; ++block)
            Transpose16(pieces_.rows[0] + block * 16, kLanePieceBytes, pieces_.lanes[block * 16], kLanes);
        if (UseAvx2())
            MixLeftLanesAvx2(pieces_, kLanePieceBytes);
        else
            MixLeftLanesSse2(pieces_, kLanePieceBytes);
        for (size_t block = 0; block < kLaneBlocks; ++block)
            Transpose16(pieces_.lanes[block * 16], kLanes, pieces_.rows[0] + block * 16, kLanePieceBytes);
        for (uint32_t r = 0; r < kLanes; ++r) {
            if (IsActive(lanes_[r])) Store(r);
            Advance(lanes_[r]);
        }
    }

    bool IsActive(const Lane &lane) const { return lane.step >= 0 && lane.y < y1_ && lane.begin < last_; }
    size_t PieceEnd(const Lane &lane) const { return std::min(lane.begin + kLanePieceBytes, last_); }
    uint8_t *Row(uint32_t y) const { return pixels_ + PixelOffset(0, y, height_, stride_); }

    // Up, down and right into the lane's row of `pieces_`, and the value
    // its chain starts from: the finished pixel to the left, or at the
    // row's start the first pixel's own mixed value, which a left mix
    // towards itself leaves as it is.
    void MixUpDownRight(uint32_t r) {
        const Lane &lane = lanes_[r];
        const size_t end = PieceEnd(lane), count = end - lane.begin;
        const size_t runCount = end == last_ ? count - 3 : count;
        const uint8_t *row = Row(lane.y) + lane.begin;
        const uint8_t *up = lane.y > y0_ ? row + stride_ : nullptr;
        const uint8_t *down = lane.y + 1 < y1_ ? row - stride_ : nullptr;
        uint8_t *mixed = pieces_.rows[r];
        MixRun(up, row, down, mixed, 0, runCount, false);
        if (end == last_)
            MixBytesScalar(up, row, down, mixed, count - 3, count, Mixes{up != nullptr, down != nullptr, false, false});
        const uint8_t *left = lane.begin == first_ ? mixed : row - 3;
        for (int c = 0; c < 3; ++c) pieces_.start[c][r] = left[c];
    }

    void Store(uint32_t r) {
        const Lane &lane = lanes_[r];
        std::memcpy(Row(lane.y) + lane.begin, pieces_.rows[r], PieceEnd(lane) - lane.begin);
    }

    void Advance(Lane &lane) const {
        if (lane.step++ >= 0 && lane.begin < last_) lane.begin += kLanePieceBytes;
    }

    uint8_t *pixels_;
    uint32_t y0_, y1_;
    size_t first_, last_;
    int32_t height_, stride_;
    Lane lanes_[kLanes];
    LanePieces pieces_;
};

void WaitUntilReached(const std::atomic<uint64_t> &count, uint64_t target) {
    for (int spins = 0; count.load(std::memory_order_acquire) < target; ++spins) {
        if (spins < 64)
            _mm_pause();
        else
            std::this_thread::yield();
    }
}

// The groups alternate between two threads. Each thread counts the steps
// it has finished as group * StepsPerGroup() + steps of that group. A
// group may do its step k once the group above has finished step k + 15:
// there that group's last row finished piece k, which this group's first
// row mixes towards, and read this row's untouched piece k. Returns false,
// having changed nothing, when no second thread can be started.
bool BlurGroupsOnTwoThreads(const PixelRegion &region) {
    std::atomic<uint64_t> finished[2] = {0, 0};
    auto work = [&](size_t half) {
        LaneBlur blur(region);
        const uint64_t steps = blur.StepsPerGroup();
        for (size_t group = half; group < blur.Groups(); group += 2)
            blur.RunGroup(
                group,
                [&](size_t step) {
                    if (group == 0) return;
                    const uint64_t aboveDone = (group - 1) * steps + std::min<uint64_t>(step + kLanes, steps);
                    WaitUntilReached(finished[1 - half], aboveDone);
                },
                [&](size_t step) { finished[half].store(group * steps + step + 1, std::memory_order_release); });
    };
    std::thread second;
    try {
        second = std::thread(work, size_t{1});
    } catch (...) {
        return false;
    }
    work(0);
    second.join();
    return true;
}

// Order matters: within a group each row is a piece behind the row above,
// and the groups run from the top.
void BlurInPlaceByLanes(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const size_t bytes = static_cast<size_t>(y1 - y0) * (x1 - x0) * 3;
    if (y1 - y0 > kLanes && bytes >= kBytesWorthASecondThread && SecondThreadAllowed() &&
        BlurGroupsOnTwoThreads(region))
        return;
    LaneBlur blur(region);
    const auto nothing = [](size_t) {};
    for (size_t group = 0; group < blur.Groups(); ++group) blur.RunGroup(group, nothing, nothing);
}

}  // namespace

// Each pass first looks whether the host has asked the Filter call under
// way to stop (StopRequest.h): a plug-in's long work is mostly these
// passes, one after another.
bool NeighbourBlur(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region) || StopAsked()) return true;
    const size_t rows = WorthTwoHalves(y0, y1, height, stride) ? kRowsForTwoHalves : 2;
    uint8_t *buffers = static_cast<uint8_t *>(std::malloc(rows * static_cast<size_t>(stride)));
    if (!buffers) return false;
    BlurRows(region, buffers);
    std::free(buffers);
    return true;
}

// The scratch serves as the row buffers: it has `height` rows, and the
// two halves are used only when the picture has kRowsForTwoHalves rows.
// Its contents afterwards are of no use to the caller.
void NeighbourBlurUsing(const PixelRegion &region, uint8_t *scratch) {
    if (IsEmpty(region) || StopAsked()) return;
    BlurRows(region, scratch);
}

// Order matters: the pixel above and the one to the left must be read
// already smoothed, those below and to the right not yet; both forms
// keep that order within each row and between neighbouring rows.
bool NeighbourBlurInPlace(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (IsEmpty(region) || StopAsked()) return true;
    if (WorthLanes(x0, y0, x1, y1))
        BlurInPlaceByLanes(region);
    else
        BlurInPlaceByRows(region);
    return true;
}
