// SPDX-License-Identifier: GPL-3.0-or-later
// The fast noise routine against its plain form: the same pixels and the
// generator left in the same state, over two calls in a row, for every
// strength the plug-ins form from settings -5..137 and for amplitudes
// beyond the generator's range.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

using NoiseRoutine = void (*)(const PixelRegion &, int32_t);

struct NoiseOutcome {
    PixelBuffer picture;
    int32_t nextValue = 0;
};

// In a fresh thread (generator at its start value): noise on `first`,
// then on `second` of the same picture, then the next number drawn.
NoiseOutcome RunTwice(NoiseRoutine noise, const PixelBuffer &picture, const Region &first, const Region &second,
                      int32_t amplitude) {
    NoiseOutcome outcome{picture};
    RunInFreshThread([&] {
        PixelBuffer &p = outcome.picture;
        for (const Region &r : {first, second}) noise(RegionOf(p, r), amplitude);
        outcome.nextValue = NextRandom();
    });
    return outcome;
}

void ExpectSameAsPlain(const PixelBuffer &picture, const Region &first, const Region &second, int32_t amplitude,
                       const std::string &what) {
    const NoiseOutcome fast = RunTwice(NoiseRegion, picture, first, second, amplitude);
    const NoiseOutcome plain = RunTwice(NoiseRegionPlain, picture, first, second, amplitude);
    const std::string context =
        what + " amplitude " + std::to_string(amplitude) + " on " + Describe(first) + " then " + Describe(second);
    ExpectSameBytes(plain.picture, fast.picture, context);
    EXPECT_EQ(plain.nextValue, fast.nextValue) << "number drawn after " << context;
}

std::vector<int32_t> Amplitudes() {
    std::vector<int32_t> amplitudes = {1,     2,     3,     7,     255,   256,   510,    16383,
                                       16384, 32767, 32768, 65535, 65536, 70000, INT_MAX};
    for (int32_t s = -5; s <= 137; ++s) amplitudes.push_back(NoiseStrength(s));
    return amplitudes;
}

}  // namespace

class NoiseFast : public EveryVectorLevel {};

TEST_P(NoiseFast, MatchesPlainAndLeavesTheSameStateForEveryAmplitude) {
    std::mt19937 generator(31);
    auto sizes = AwkwardSizes();
    sizes.push_back({37, 3});
    sizes.push_back({53, 41});
    for (int32_t amplitude : Amplitudes())
        for (const auto &[width, height] : sizes) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            ExpectSameAsPlain(picture, RandomRegion(generator, width, height), WholeRegion(picture), amplitude,
                              std::to_string(width) + "x" + std::to_string(height));
            if (::testing::Test::HasFailure()) return;
        }
}

TEST_P(NoiseFast, EmptyRectangleDrawsNothing) {
    PixelBuffer picture(9, 5);
    picture.FillUniform(10, 20, 30);
    ExpectSameAsPlain(picture, Region{4, 2, 4, 5}, Region{1, 3, 8, 3}, 225, "empty rectangles");
}

TEST_P(NoiseFast, LargePictureSplitOverTwoThreadsMatchesPlain) {
    std::mt19937 generator(32);
    PixelBuffer picture(701, 600);
    picture.FillRandom(generator);
    ExpectSameAsPlain(picture, Region{0, 0, 701, 600}, Region{5, 7, 690, 512}, 225, "701x600");
}

INSTANTIATE_EVERY_VECTOR_LEVEL(NoiseFast);
