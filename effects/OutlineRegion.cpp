// SPDX-License-Identifier: GPL-3.0-or-later
// The outline rendering shared by the line-drawing plug-ins: a glow, then
// an edge measure against the neighbours' mean, drawn dark on white.
#include <algorithm>

#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "SixteenPixels.h"
#include "VectorLevel.h"

namespace {

// A channel only counts as an edge when it stands this far (times 32)
// above its neighbours' mean, i.e. by 4 levels or more.
constexpr int32_t kEdgeThreshold = 120;
constexpr int32_t kEdgeGain = 32;
// Beyond this T every lift is 255 or more, which lifts every byte to white.
constexpr double kLargestUsefulT = 256.0;

// 255 - g for one pixel, g the grey level of its channels' edge strengths.
uint8_t MeasureEdge(const uint8_t *own, const NeighbourSums &sums) {
    int32_t strength[3];
    for (int channel = 0; channel < 3; ++channel) {
        const int32_t d = (own[channel] - NeighbourMean(sums, channel)) * kEdgeGain;
        strength[channel] = d < kEdgeThreshold ? 0 : d;
    }
    const double grey = kGreyGreen * strength[1] + kGreyRed * strength[2] + kGreyBlue * strength[0];
    return static_cast<uint8_t>(255 - ClampChannel(static_cast<int64_t>(grey)));
}

void DrawEdgesFrom(const PixelRegion &region, uint8_t *snapshot) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    const PixelRegion source = RegionIn(snapshot, region);
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(source, x, y);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            const uint8_t edge = MeasureEdge(snapshot + offset, sums);
            for (int channel = 0; channel < 3; ++channel) pixels[offset + channel] = edge;
        }
}

// The fast form works in units of 2^-22: each grey weight times the gain
// of 32 is a whole number of them (0.3f is 10066330 / 2^25, 0.59f is
// 9898557 / 2^24, 0.11f is 14763950 / 2^27), so the grey level is an exact
// integer sum and truncating it is a shift.
constexpr int kUnitBits = 22;
constexpr uint32_t UnitsOf(double weight) {
    return static_cast<uint32_t>(weight * kEdgeGain * (uint32_t{1} << kUnitBits));
}
constexpr uint32_t kUnitsGreen = UnitsOf(kGreyGreen), kUnitsRed = UnitsOf(kGreyRed), kUnitsBlue = UnitsOf(kGreyBlue);
static_assert(kUnitsGreen == kGreyGreen * kEdgeGain * (uint32_t{1} << kUnitBits) &&
                  kUnitsRed == kGreyRed * kEdgeGain * (uint32_t{1} << kUnitBits) &&
                  kUnitsBlue == kGreyBlue * kEdgeGain * (uint32_t{1} << kUnitBits),
              "every weight is a whole number of units");

// The smallest difference that counts as an edge (32 d >= 120).
constexpr int32_t kSmallestEdge = (kEdgeThreshold + kEdgeGain - 1) / kEdgeGain;
// The difference at which one channel alone makes the grey level 256 or
// more, so that the pixel is black whatever the others. Capping each
// difference there changes no result and keeps the sum within 32 bits.
constexpr int32_t BlackFrom(uint32_t units) {
    int32_t difference = 1;
    while (static_cast<uint64_t>(difference) * units < (uint64_t{256} << kUnitBits)) ++difference;
    return difference;
}
constexpr int32_t kBlackGreen = BlackFrom(kUnitsGreen), kBlackRed = BlackFrom(kUnitsRed),
                  kBlackBlue = BlackFrom(kUnitsBlue);
static_assert(kBlackGreen <= 255 && kBlackRed <= 255 && kBlackBlue <= 255, "the caps fit in a byte");
static_assert(uint64_t{kUnitsGreen} * kBlackGreen + uint64_t{kUnitsRed} * kBlackRed +
                      uint64_t{kUnitsBlue} * kBlackBlue <=
                  UINT32_MAX,
              "the capped sum fits in 32 bits");

// Rows are worked in pieces of this many pixels, each channel on its own,
// so that the compiler keeps whole vectors of one channel and the piece
// stays in the first-level cache.
constexpr size_t kPiecePixels = 256;

struct ChannelPieces {
    uint8_t blue[kPiecePixels], green[kPiecePixels], red[kPiecePixels];
};

// own - mean per channel, a negative difference as 0 (it weighs nothing
// either way).
void DifferencesOf(ChannelPieces &differences, const uint8_t *own, const uint8_t *means, size_t count) {
    for (size_t p = 0; p < count; ++p) {
        const size_t i = 3 * p;
        differences.blue[p] = static_cast<uint8_t>(own[i] > means[i] ? own[i] - means[i] : 0);
        differences.green[p] = static_cast<uint8_t>(own[i + 1] > means[i + 1] ? own[i + 1] - means[i + 1] : 0);
        differences.red[p] = static_cast<uint8_t>(own[i + 2] > means[i + 2] ? own[i + 2] - means[i + 2] : 0);
    }
}

void CapDifferences(uint8_t *differences, int32_t black, size_t count) {
    for (size_t p = 0; p < count; ++p) {
        const uint8_t difference = differences[p];
        differences[p] = static_cast<uint8_t>(difference < kSmallestEdge ? 0 : difference < black ? difference : black);
    }
}

// 255 - g for every pixel, as MeasureEdge gives it.
void EdgesOf(uint8_t *edges, const ChannelPieces &capped, size_t count) {
    for (size_t p = 0; p < count; ++p) {
        const uint32_t units = capped.green[p] * kUnitsGreen + capped.red[p] * kUnitsRed + capped.blue[p] * kUnitsBlue;
        const uint32_t grey = units >> kUnitBits;
        edges[p] = static_cast<uint8_t>(255 - (grey < 255 ? grey : 255));
    }
}

// The caps of DifferencesOf's bytes, blue, green, red over and over.
struct EdgeCaps {
    alignas(64) uint8_t bytes[64];
};

constexpr EdgeCaps MakeEdgeCaps() {
    EdgeCaps caps{};
    const int32_t black[3] = {kBlackBlue, kBlackGreen, kBlackRed};
    for (int i = 0; i < 64; ++i) caps.bytes[i] = static_cast<uint8_t>(black[i % 3]);
    return caps;
}

constexpr EdgeCaps kEdgeCaps = MakeEdgeCaps();

// The same three steps for 16 pixels at a time with AVX-512: differences
// and caps on the interleaved bytes (a saturating subtraction is the
// difference or 0), the weighted sum of each pixel in a 32-bit lane, and
// the edge spread back to the pixel's three bytes. Returns the pixels done.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) size_t EdgesAvx512(uint8_t *target, const uint8_t *own,
                                                                          const uint8_t *means, size_t pixelCount) {
    const __m512i caps = _mm512_load_si512(kEdgeCaps.bytes);
    const __m512i smallest = _mm512_set1_epi8(static_cast<char>(kSmallestEdge));
    const __m512i white = _mm512_set1_epi32(255);
    const uint32_t units[3] = {kUnitsBlue, kUnitsGreen, kUnitsRed};
    size_t p = 0;
    for (; p + 16 <= pixelCount; p += 16) {
        const auto rest = static_cast<uint32_t>(std::min<size_t>(pixelCount - p, 64));
        const __m512i difference =
            _mm512_subs_epu8(LoadSixteenPixels(own + 3 * p, rest), LoadSixteenPixels(means + 3 * p, rest));
        const __m512i capped = _mm512_maskz_min_epu8(_mm512_cmpge_epu8_mask(difference, smallest), difference, caps);
        __m512i sum = _mm512_setzero_si512();
        for (int c = 0; c < 3; ++c) {
            const __m512i channel = SixteenChannelLanes(capped, c);
            sum = _mm512_add_epi32(sum, _mm512_mullo_epi32(channel, _mm512_set1_epi32(static_cast<int32_t>(units[c]))));
        }
        const __m512i edge = _mm512_sub_epi32(white, _mm512_min_epu32(_mm512_srli_epi32(sum, kUnitBits), white));
        StoreSixteenPixels(target + 3 * p, SixteenGreyPixels(edge), 16);
    }
    _mm256_zeroupper();
    return p;
}

void DrawEdgeRows(NeighbourRowWorkspace &workspace, const PixelRegion &region) {
    ForEachNeighbourMeanRow(workspace, region, [](uint8_t *target, const uint8_t *own, const uint8_t *means, size_t n) {
        const size_t done = VectorLevelAtLeast(VectorLevel::Avx512) ? 3 * EdgesAvx512(target, own, means, n / 3) : 0;
        target += done, own += done, means += done, n -= done;
        ChannelPieces differences;
        uint8_t edges[kPiecePixels];
        for (size_t start = 0; start < n; start += 3 * kPiecePixels) {
            const size_t count = std::min(kPiecePixels, (n - start) / 3);
            DifferencesOf(differences, own + start, means + start, count);
            CapDifferences(differences.blue, kBlackBlue, count);
            CapDifferences(differences.green, kBlackGreen, count);
            CapDifferences(differences.red, kBlackRed, count);
            EdgesOf(edges, differences, count);
            uint8_t *row = target + start;
            for (size_t p = 0; p < count; ++p) row[3 * p] = row[3 * p + 1] = row[3 * p + 2] = edges[p];
        }
    });
}

}  // namespace

bool OutlineEdgesRegionPlain(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;
    DrawEdgesFrom(region, snapshot.Data());
    return true;
}

bool OutlineEdgesRegion(const PixelRegion &region) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    DrawEdgeRows(workspace, region);
    return true;
}

OutlineLifts ChooseOutlineLifts(int32_t threshold) {
    const double scaled = static_cast<double>(threshold) * static_cast<double>(2.55f);
    const int32_t t = scaled < 1.0 ? 1 : scaled > kLargestUsefulT ? 256 : static_cast<int32_t>(scaled);
    if (t > 128) return {(t - 128) * 2, 255};
    return {0, t * 2};
}

bool OutlineRegion(const PixelRegion &region, int32_t lift, BlurPass glowBlur) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    // Taken first, so that running out of memory leaves the picture as it was.
    NeighbourRowWorkspace workspace(x1 > x0 ? x1 - x0 : 0, height, stride);
    if (!workspace.Ok()) return false;
    if (!GlowOverlayRegion(region, lift, glowBlur)) return false;
    InvertRegion(region);
    DrawEdgeRows(workspace, region);
    NeighbourBlurInPlace(region);
    return true;
}

// Each pixel depends only on itself, so rows go in memory order (bottom
// row first).
void KeepDarkerRegion(const PixelRegion &region, const uint8_t *other) {
    const auto [pixels, height, stride, x0, y0, x1, y1] = region;
    if (x0 >= x1) return;
    const size_t n = static_cast<size_t>(x1 - x0) * 3;
    for (uint32_t y = y1; y-- > y0;) {
        const size_t offset = PixelOffset(x0, y, height, stride);
        uint8_t *row = pixels + offset;
        const uint8_t *otherRow = other + offset;
        for (size_t i = 0; i < n; i += 3) {
            const uint8_t darker = row[i] < otherRow[i] ? row[i] : otherRow[i];
            row[i] = row[i + 1] = row[i + 2] = darker;
        }
    }
}
