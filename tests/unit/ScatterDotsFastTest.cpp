// SPDX-License-Identifier: GPL-3.0-or-later
// Pointillism's dot step against its plain form: the same pictures and the
// generator left in the same state, from several starting states, on
// random pictures of awkward sizes and random rectangles.
#include <gtest/gtest.h>

#include <string>

#include "DotDraws.h"
#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "ScatterDots.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

using DotStep = void (*)(const PixelRegion &);

// The picture after `step` from generator state `state`, and the state after.
std::pair<PixelBuffer, uint32_t> RunDots(DotStep step, PixelBuffer picture, const Region &region, uint32_t state) {
    SetRandomState(state);
    step(RegionOf(picture, region));
    return {picture, RandomState()};
}

void ExpectSameAsPlain(const PixelBuffer &picture, const Region &region, uint32_t state) {
    const auto [expected, expectedState] = RunDots(ScatterDotsPlain, picture, region, state);
    const auto [actual, actualState] = RunDots(ScatterDots, picture, region, state);
    const std::string what = std::to_string(picture.width) + "x" + std::to_string(picture.height) + " " +
                             Describe(region) + " from state " + std::to_string(state);
    ExpectSameBytes(expected, actual, "ScatterDots on " + what);
    EXPECT_EQ(expectedState, actualState) << what;
}

// At the AVX-512 level the dots are drawn in bulk; below it, by the walk
// the bulk drawing falls back to.
class ScatterDotsFast : public EveryVectorLevel {
protected:
    void TearDown() override {
        EveryVectorLevel::TearDown();
        SetRandomState(savedState);
    }
    const uint32_t savedState = RandomState();
};

INSTANTIATE_EVERY_VECTOR_LEVEL(ScatterDotsFast);

// The rule one number at a time: a number is a second draw when the one
// before asks for one and is not itself a second draw.
uint64_t SecondDrawsOneByOne(uint64_t asks, bool &carry) {
    uint64_t second = 0;
    bool isSecond = carry;
    for (int bit = 0; bit < 64; ++bit) {
        if (isSecond) second |= uint64_t{1} << bit;
        isSecond = !isSecond && ((asks >> bit) & 1);
    }
    carry = isSecond;
    return second;
}

}  // namespace

TEST(DotDraws, SecondDrawsFollowTheRuleAcrossWords) {
    // Random words with sparse, dense and run-heavy bits, chained so that
    // the carry between words is exercised.
    std::mt19937_64 generator(70);
    bool carry = false, expectedCarry = false;
    for (int word = 0; word < 20000; ++word) {
        uint64_t asks = generator();
        if (word % 3 == 1) asks |= generator();
        if (word % 3 == 2) asks &= generator();
        if (word % 7 == 0) asks = ~uint64_t{0};
        const uint64_t expected = SecondDrawsOneByOne(asks, expectedCarry);
        ASSERT_EQ(SecondDraws(asks, carry), expected) << "word " << word;
        ASSERT_EQ(carry, expectedCarry) << "word " << word;
    }
}

TEST_P(ScatterDotsFast, MatchesPlainOnRandomPicturesRectanglesAndStates) {
    std::mt19937 generator(71);
    auto sizes = AwkwardSizes();
    // 64 numbers are drawn a step: sizes around that and its multiples.
    sizes.insert(sizes.end(), {{37, 3}, {101, 7}, {1, 300}, {300, 1}, {8, 8}, {64, 1}, {1, 65}, {13, 10}});
    for (const auto &[width, height] : sizes)
        for (int attempt = 0; attempt < 3; ++attempt) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region region = attempt == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height);
            ExpectSameAsPlain(picture, region, attempt == 0 ? 1u : static_cast<uint32_t>(generator()));
            if (HasFailure()) return;
        }
}

TEST_P(ScatterDotsFast, MatchesPlainOnALargePicture) {
    std::mt19937 generator(72);
    PixelBuffer picture(613, 701);
    picture.FillRandom(generator);
    ExpectSameAsPlain(picture, WholeRegion(picture), 1u);
    ExpectSameAsPlain(picture, Region{5, 3, 611, 700}, 123456789u);
}

TEST_P(ScatterDotsFast, EmptyRectanglesDrawNothing) {
    std::mt19937 generator(73);
    PixelBuffer picture(9, 7);
    picture.FillRandom(generator);
    for (const Region &region : {Region{3, 0, 3, 5}, Region{0, 2, 7, 2}}) {
        const auto [after, state] = RunDots(ScatterDots, picture, region, 42u);
        ExpectSameBytes(picture, after, "ScatterDots " + Describe(region));
        EXPECT_EQ(state, 42u);
    }
}
