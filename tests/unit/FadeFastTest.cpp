// SPDX-License-Identifier: GPL-3.0-or-later
// FadeImage against its plain form: byte-identical for a table of factors,
// for every pair of channel values, on 3- and 4-byte pictures (the fourth
// byte and the row padding included).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "Fade.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

// Compares FadeImage with FadeImagePlain byte for byte, over a shared list of ordinary and extreme
// factors. The pictures are ramps that bring together every pair of channel values, small random
// ones with awkward widths, and one large random one. The tests are parameterised and repeat at
// the vector levels that EveryVectorLevel supplies. One helper does the comparison on two copies
// of the target, so the pictures a test made can be used again for the next factor.
std::vector<float> Factors() {
    std::vector<float> factors = {0.0f,
                                  -0.0f,
                                  1.0f,
                                  0.3f,
                                  0.5f,
                                  -0.5f,
                                  1.5f,
                                  2.0f,
                                  -1.0f,
                                  1e9f,
                                  -1e9f,
                                  4095.9f,
                                  4096.0f,
                                  std::ldexp(1.0f, -20),
                                  std::ldexp(1.0f, -21),
                                  std::ldexp(1.5f, -21),
                                  1e-30f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()};
    // The factors the Fade Effects window makes from its slider.
    for (int value = 0; value <= 100; value += 7) factors.push_back(static_cast<float>(value) * 0.01f);
    return factors;
}

// std::to_string prints six decimals, so 1e-30 appears as 0.000000. The sign bit follows in
// brackets as 0 or 1, which also tells the two zeros apart.
std::string Describe(float factor) {
    return std::to_string(factor) + " (" + std::to_string(std::signbit(factor)) + ")";
}

void ExpectSameAsPlain(const Image &target, const Image &other, float factor, const std::string &what) {
    // Both routines change their first picture in place, so each needs its own copy with the same
    // starting bytes.
    Image expected = ExactCopyOf(target), actual = ExactCopyOf(target);
    FadeImagePlain(expected, other, factor);
    FadeImage(actual, other, factor);
    // Compares memory rather than pixels, so a stray write to the fourth byte or the row padding
    // counts as a difference. ASSERT leaves only this helper, which is why callers with many cases
    // look for a failure themselves.
    ASSERT_EQ(std::memcmp(expected.Pixels(), actual.Pixels(), expected.ByteCount()), 0)
        << what << " at factor " << Describe(factor);
}

// Every pair of channel values: the target's channels hold x, the other's y.
Image Ramp(bool alongX) {
    Image picture;
    // One row and one column for each value a byte can have, 0 to 255.
    picture.Create(256, 256);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            // At x = 200, y = 30 the picture along x holds 200 and the other holds 30, so that
            // pixel tests the pair (200, 30). The 65536 pixels cover each pair once.
            const auto value = static_cast<uint8_t>(alongX ? x : y);
            // The three channels get the same value, so their order does not matter here.
            picture.PutPixel(x, y, value, value, value);
        }
    return picture;
}

}  // namespace

class FadeFast : public EveryVectorLevel {};

INSTANTIATE_EVERY_VECTOR_LEVEL(FadeFast);

TEST_P(FadeFast, MatchesPlainForEveryPairOfChannelValues) {
    const Image target = Ramp(true), other = Ramp(false);
    for (float factor : Factors()) {
        ExpectSameAsPlain(target, other, factor, "every pair");
        // One differing factor is enough to report; going on would only repeat the failure for the
        // rest of the list.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_P(FadeFast, MatchesPlainOnThreeAndFourBytePicturesOfAwkwardSizes) {
    std::mt19937 generator(141);
    // Widths from 1 to 101, many of them odd, leave pixels over at the end of a row when several
    // are handled at once, and some rows are too short for that at all.
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {5, 3}, {13, 11}, {37, 4}, {101, 3}};
    for (const auto &[width, height] : sizes)
        for (uint8_t targetBytes : {3, 4})
            for (uint8_t otherBytes : {3, 4}) {
                // The two pictures differ in bytes per pixel in half of the combinations, so the
                // routine must step through each at its own pace.
                const Image target = MakeRandomBytesImage(width, height, targetBytes, generator);
                const Image other = MakeRandomBytesImage(width, height, otherBytes, generator);
                for (float factor : Factors()) {
                    ExpectSameAsPlain(target, other, factor,
                                      std::to_string(width) + "x" + std::to_string(height) + " of " +
                                          std::to_string(targetBytes) + " over " + std::to_string(otherBytes) +
                                          " bytes");
                    if (::testing::Test::HasFailure()) return;
                }
            }
}

TEST_P(FadeFast, MatchesPlainOnAPictureLargeEnoughForTwoThreads) {
    // The seed is fixed, so a difference found here comes back in the next run with the same
    // pixels.
    std::mt19937 generator(142);
    // 701 x 613 is 429713 pixels, and both sides are odd, so the rows do not divide evenly into
    // two halves.
    const Image target = MakeRandomBytesImage(701, 613, 3, generator);
    const Image other = MakeRandomBytesImage(701, 613, 3, generator);
    // A short list keeps the large picture affordable; it has factors inside the range 0 to 1, a
    // negative one and NaN.
    for (float factor : {0.3f, 0.77f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
        ExpectSameAsPlain(target, other, factor, "701x613");
}
