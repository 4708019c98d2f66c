// SPDX-License-Identifier: GPL-3.0-or-later
// The Saturation and Energize plug-ins' routines against their plain
// forms: byte-identical on random pictures of awkward sizes and random
// rectangles, padding included, for every setting from -5 to 137 as the
// plug-ins turn it into a factor or threshold, and for extreme values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "PluginHarness.h"
#include "RegionChecks.h"
#include "SaturationRegion.h"
#include "TestSupport.h"
#include "ThresholdRegion.h"
#include "VectorLevels.h"

namespace {

using Routine = std::function<void(PixelBuffer &, const Region &)>;

// Both routines get byte-for-byte the same picture and region, so a difference can only come from
// the routines. The generator is taken by reference and moves on with each picture: successive
// calls see new data, yet the fixed seed in the test makes a failure repeatable.
void ExpectSameAsPlain(const Routine &fast, const Routine &plain, const std::string &what, std::mt19937 &generator) {
    auto sizes = AwkwardSizes();
    sizes.push_back({37, 3});
    sizes.push_back({53, 9});
    for (const auto &[width, height] : sizes)
        for (bool whole : {false, true}) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region region = whole ? WholeRegion(picture) : RandomRegion(generator, width, height);
            // The copy has to be made before either routine runs, since both work in place.
            PixelBuffer expected = picture;
            plain(expected, region);
            fast(picture, region);
            ExpectSameBytes(
                expected, picture,
                what + " on " + std::to_string(width) + "x" + std::to_string(height) + " " + Describe(region));
            // Leaves both loops at the first mismatch. HasFailure covers the whole running test,
            // so after one failure each later call for another factor or threshold stops after its
            // first picture.
            if (::testing::Test::HasFailure()) return;
        }
}

std::vector<float> SaturationFactors() {
    std::vector<float> factors = {0.0f,
                                  -0.0f,
                                  0.5f,
                                  1.0f,
                                  2.0f,
                                  -1.0f,
                                  1e9f,
                                  -1e9f,
                                  1e-30f,
                                  3000.5f,
                                  std::ldexp(1.0f, -21),
                                  std::ldexp(-1.5f, -22)};
    // The product is formed in double and narrowed once. 0.01f lies slightly below 0.01, so s =
    // 100 gives 0.99999997765, which narrows to exactly 1.0f.
    for (int32_t s = -5; s <= 137; ++s)
        factors.push_back(static_cast<float>(static_cast<double>(s) * static_cast<double>(0.01f)));
    return factors;
}

}  // namespace

// Adds only a suite name to the fixture, shared by the TEST_P tests and the instantiation at the
// end.
class SaturationThresholdFast : public EveryVectorLevel {};

TEST_P(SaturationThresholdFast, SaturationMatchesPlainForEveryFactor) {
    std::mt19937 generator(41);
    for (float factor : SaturationFactors())
        ExpectSameAsPlain([factor](PixelBuffer &p, const Region &r) { SaturationRegion(RegionOf(p, r), factor); },
                          [factor](PixelBuffer &p, const Region &r) { SaturationRegionPlain(RegionOf(p, r), factor); },
                          "SaturationRegion " + std::to_string(factor), generator);
}

TEST_P(SaturationThresholdFast, FullSaturationGivesTheGreyLevelOfEveryColour) {
    // Every colour once: pixel (x, y) of a 4096 x 4096 picture is blue x % 256,
    // green x / 256 + 16 * (y % 16), red y / 16. Factor 1 leaves the grey level
    // on all three channels.
    PixelBuffer picture(4096, 4096);
    for (uint32_t y = 0; y < 4096; ++y)
        for (uint32_t x = 0; x < 4096; ++x) {
            uint8_t *pixel = picture.At(x, y);
            pixel[0] = static_cast<uint8_t>(x % 256);
            // Pixel (1000, 37) gets blue 1000 % 256 = 232, green 3 + 16 * 5 = 83 and red 37 / 16 =
            // 2.
            pixel[1] = static_cast<uint8_t>(x / 256 + 16 * (y % 16));
            pixel[2] = static_cast<uint8_t>(y / 16);
        }
    // The routine overwrites its input, so a copy is changed and the original keeps the colours
    // for the expected values.
    PixelBuffer grey = picture;
    SaturationRegion(WholeRegionOf(grey), 1.0f);
    for (uint32_t y = 0; y < 4096; ++y)
        for (uint32_t x = 0; x < 4096; ++x) {
            const uint8_t *colour = picture.At(x, y);
            // The weights are floats widened to double, and the sum is truncated, not rounded.
            // They add up to just under 1, so white gives 254.999996 and is stored as 254. The
            // 0.59 weight falls on red (index 2) and 0.3 on green (index 1).
            const auto expected =
                static_cast<uint8_t>(static_cast<double>(0.3f) * colour[1] + static_cast<double>(0.59f) * colour[2] +
                                     static_cast<double>(0.11f) * colour[0]);
            const uint8_t *result = grey.At(x, y);
            if (result[0] != expected || result[1] != expected || result[2] != expected)
                FAIL() << "colour (" << int(colour[0]) << ", " << int(colour[1]) << ", " << int(colour[2])
                       << ") became (" << int(result[0]) << ", " << int(result[1]) << ", " << int(result[2])
                       << "), grey level " << int(expected);
        }
}

TEST_P(SaturationThresholdFast, ThresholdMatchesPlainForEveryThreshold) {
    std::mt19937 generator(42);
    // The extremes catch a threshold cut to 32 bits: LLONG_MAX would become -1 and LLONG_MIN 0.
    // The loop below crosses both ends of the 0 to 255 channel range.
    std::vector<int64_t> thresholds = {LLONG_MIN, -1000, INT_MAX, LLONG_MAX};
    for (int64_t t = -5; t <= 300; ++t) thresholds.push_back(t);
    for (int64_t threshold : thresholds)
        ExpectSameAsPlain(
            [threshold](PixelBuffer &p, const Region &r) { ThresholdRegion(RegionOf(p, r), threshold); },
            [threshold](PixelBuffer &p, const Region &r) { ThresholdRegionPlain(RegionOf(p, r), threshold); },
            "ThresholdRegion " + std::to_string(threshold), generator);
}

// GoogleTest runs a TEST_P body only for instantiated parameters, so without this line the three
// tests above would not run.
INSTANTIATE_EVERY_VECTOR_LEVEL(SaturationThresholdFast);
