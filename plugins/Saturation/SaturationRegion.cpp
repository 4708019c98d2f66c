#include "SaturationRegion.h"

#include "VectorIntrinsics.h"

#include "Effects.h"
#include "FloorScaleVectors.h"
#include "PixelVectorChoice.h"
#include "RowRuns.h"

namespace {

// The grey weights as whole numbers over 2^26: each single-precision
// weight is such a fraction exactly, so the double sum of the products is
// exact and truncating it is a shift of the whole-number sum. Split at 2^13
// (weight = high * 2^13 + low), the sum fits 32 bits in two halves:
//   grey = (H + (L >> 13)) >> 13, H and L the sums with the high and low parts.
constexpr int32_t kGreenWeight = 20132660, kRedWeight = 39594228, kBlueWeight = 7381975;
static_assert(static_cast<double>(0.3f) * 67108864.0 == kGreenWeight);
static_assert(static_cast<double>(0.59f) * 67108864.0 == kRedWeight);
static_assert(static_cast<double>(0.11f) * 67108864.0 == kBlueWeight);

void SaturatePixel(uint8_t *pixel, double f) {
    const int32_t blue = pixel[0], green = pixel[1], red = pixel[2];
    // Green weighs 0.3 and red 0.59, as everywhere in the program.
    const int32_t grey = static_cast<int32_t>(static_cast<double>(0.3f) * green + static_cast<double>(0.59f) * red +
                                              static_cast<double>(0.11f) * blue);
    const int32_t old[3] = {blue, green, red};
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = ClampChannel(static_cast<int64_t>(old[channel] + static_cast<double>(grey - old[channel]) * f));
}

void SaturateRunOneByOne(uint8_t *run, size_t pixelCount, double f) {
    for (size_t i = 0; i < pixelCount; ++i) SaturatePixel(run + 3 * i, f);
}

// Byte shuffles between 16 interleaved pixels (three 16-byte vectors of
// blue, green, red, blue, ...) and three planes of 16 blues, greens, reds.
struct PlaneMasks {
    int8_t gather[3][3][16];   // [plane][source vector]: plane byte j from byte 3j + plane
    int8_t scatter[3][3][16];  // [plane][target vector]: byte n from plane n % 3, pixel n / 3
};

constexpr PlaneMasks MakePlaneMasks() {
    PlaneMasks masks{};
    for (int plane = 0; plane < 3; ++plane)
        for (int vector = 0; vector < 3; ++vector)
            for (int position = 0; position < 16; ++position) {
                masks.gather[plane][vector][position] = -128;
                masks.scatter[plane][vector][position] = -128;
            }
    for (int plane = 0; plane < 3; ++plane)
        for (int pixel = 0; pixel < 16; ++pixel) {
            const int byte = 3 * pixel + plane;
            masks.gather[plane][byte / 16][pixel] = static_cast<int8_t>(byte % 16);
            masks.scatter[plane][byte / 16][byte % 16] = static_cast<int8_t>(pixel);
        }
    return masks;
}

constexpr PlaneMasks kPlaneMasks = MakePlaneMasks();

__attribute__((target("avx2"))) __m128i Mask(const int8_t (&bytes)[16]) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
}

__attribute__((target("avx2"))) __m128i GatherPlane(const __m128i (&vectors)[3], int plane) {
    const auto &masks = kPlaneMasks.gather[plane];
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(vectors[0], Mask(masks[0])),
                                     _mm_shuffle_epi8(vectors[1], Mask(masks[1]))),
                        _mm_shuffle_epi8(vectors[2], Mask(masks[2])));
}

__attribute__((target("avx2"))) __m128i ScatterPlanes(const __m128i (&planes)[3], int vector) {
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(planes[0], Mask(kPlaneMasks.scatter[0][vector])),
                                     _mm_shuffle_epi8(planes[1], Mask(kPlaneMasks.scatter[1][vector]))),
                        _mm_shuffle_epi8(planes[2], Mask(kPlaneMasks.scatter[2][vector])));
}

// Grey levels of eight pixels (as 32-bit lanes) from interleaved 16-bit
// green-red pairs and blue-zero pairs.
__attribute__((target("avx2"))) __m256i GreyOfPairs(__m256i greenRed, __m256i blueZero) {
    const __m256i greenRedHigh = _mm256_set1_epi32((kRedWeight >> 13) << 16 | (kGreenWeight >> 13));
    const __m256i greenRedLow = _mm256_set1_epi32((kRedWeight & 8191) << 16 | (kGreenWeight & 8191));
    const __m256i high = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedHigh),
                                          _mm256_madd_epi16(blueZero, _mm256_set1_epi32(kBlueWeight >> 13)));
    const __m256i low = _mm256_add_epi32(_mm256_madd_epi16(greenRed, greenRedLow),
                                         _mm256_madd_epi16(blueZero, _mm256_set1_epi32(kBlueWeight & 8191)));
    return _mm256_srli_epi32(_mm256_add_epi32(high, _mm256_srli_epi32(low, 13)), 13);
}

__attribute__((target("avx2"))) void SaturateSixteenPixels(uint8_t *pixels, const FloorScaleVectors256 &scale) {
    const __m128i vectors[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + 16)),
                                _mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + 32))};
    const __m256i blue = _mm256_cvtepu8_epi16(GatherPlane(vectors, 0));
    const __m256i green = _mm256_cvtepu8_epi16(GatherPlane(vectors, 1));
    const __m256i red = _mm256_cvtepu8_epi16(GatherPlane(vectors, 2));
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing both work within 128-bit halves, so the grey
    // levels come out in pixel order.
    const __m256i grey = _mm256_packs_epi32(
        GreyOfPairs(_mm256_unpacklo_epi16(green, red), _mm256_unpacklo_epi16(blue, zero)),
        GreyOfPairs(_mm256_unpackhi_epi16(green, red), _mm256_unpackhi_epi16(blue, zero)));
    const __m256i blueGreen = _mm256_permute4x64_epi64(
        _mm256_packus_epi16(MoveTowards16(blue, grey, scale), MoveTowards16(green, grey, scale)), 0xD8);
    const __m256i newRed = MoveTowards16(red, grey, scale);
    const __m256i redTwice = _mm256_permute4x64_epi64(_mm256_packus_epi16(newRed, newRed), 0xD8);
    const __m128i planes[3] = {_mm256_castsi256_si128(blueGreen), _mm256_extracti128_si256(blueGreen, 1),
                               _mm256_castsi256_si128(redTwice)};
    for (int vector = 0; vector < 3; ++vector)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pixels + 16 * vector), ScatterPlanes(planes, vector));
}

__attribute__((target("avx2"))) void SaturateRunAvx2(uint8_t *run, size_t pixelCount, const FloorScale &scale,
                                                     double f) {
    const FloorScaleVectors256 vectors(scale);
    size_t i = 0;
    for (; i + 16 <= pixelCount; i += 16) SaturateSixteenPixels(run + 3 * i, vectors);
    _mm256_zeroupper();
    SaturateRunOneByOne(run + 3 * i, pixelCount - i, f);
}

}  // namespace

void SaturationRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                           int32_t height, int32_t stride, float factor) {
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) SaturatePixel(pixels + PixelOffset(x, y, height, stride), factor);
}

// Each pixel depends only on itself, so rows go in memory order. The new
// channel is the old one moved towards the grey level by the factor, the
// step FloorScale forms exactly.
void SaturationRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                      int32_t height, int32_t stride, float factor) {
    if (factor == 0.0f) return;  // c + (grey - c) * 0 is c
    const std::optional<FloorScale> scale = FloorScaleFor(factor);
    const bool vectors = scale && UsePixelAvx2();
    ForEachRowRunOnTwoThreads(x0, y0, x1, y1, height, stride, [&](size_t offset, size_t count) {
        if (vectors)
            SaturateRunAvx2(pixels + offset, count / 3, *scale, factor);
        else
            SaturateRunOneByOne(pixels + offset, count / 3, factor);
    });
}
