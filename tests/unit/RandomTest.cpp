// SPDX-License-Identifier: GPL-3.0-or-later
// The plug-ins' random generator, the noise routine drawn from it, and the
// generator's life across loads of a plug-in.
#include <gtest/gtest.h>

#include <climits>

#include "Effects.h"
#include "PluginHarness.h"
#include "PluginLibrary.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// The generator written out by hand: 32-bit state, starting at 1.
class HandGenerator {
public:
    // Advances the state first and then takes the number from it, so the starting state 1 is never
    // returned itself.
    int32_t Next() {
        // The product needs 64 bits before the remainder is taken. From state 1 it gives
        // 1103515245 + 12345 = 1103527590.
        state_ = static_cast<uint32_t>((static_cast<uint64_t>(state_) * 1103515245u + 12345u) % 4294967296u);
        // Drops the low 16 bits and keeps the next 15, so results run from 0 to 32767. The first
        // one is 1103527590 / 65536 = 16838.
        return static_cast<int32_t>(state_ / 65536 % 32768);
    }

private:
    uint32_t state_ = 1;
};

// The noise routine written out by hand from a fresh generator.
void NoiseByHand(PixelBuffer &picture, const Region &region, int32_t amplitude) {
    // The sequence starts over on every call, so the result matches NoiseRegion only when that
    // runs as the first user of random numbers in its thread.
    HandGenerator generator;
    // Columns are the outer loop. The order decides which pixel gets which number, so swapping the
    // loops would change the picture.
    for (uint32_t x = region.x0; x < region.x1; ++x)
        for (uint32_t y = region.y0; y < region.y1; ++y) {
            // One number serves all three channels of a pixel. The shift runs in steps of 2 from
            // -amplitude to amplitude - 2: amplitude 3 gives -3, -1 or 1. The amplitude must be at
            // least 1, or the remainder would divide by zero.
            const int32_t delta = 2 * (generator.Next() % amplitude) - amplitude;
            for (int channel = 0; channel < 3; ++channel)
                picture.At(x, y)[channel] = static_cast<uint8_t>(std::clamp(picture.At(x, y)[channel] + delta, 0, 255));
        }
}

// The numbers RandomProbe wrote, in its loop order.
std::vector<int32_t> ProbeValues(PixelBuffer &picture, const Region &region) {
    // Each number is split over two channels, low byte in channel 0 and high byte in channel 1:
    // 16838 is stored as 198 and 65, and 198 + 65 x 256 gives it back. The walk must go column by
    // column to return the numbers in the order drawn.
    std::vector<int32_t> values;
    for (uint32_t x = region.x0; x < region.x1; ++x)
        for (uint32_t y = region.y0; y < region.y1; ++y)
            values.push_back(picture.At(x, y)[0] | picture.At(x, y)[1] << 8);
    return values;
}

// `skip` throws away that many numbers first, which gives the values expected from a sequence
// already partly used.
std::vector<int32_t> HandValues(size_t count, size_t skip = 0) {
    HandGenerator generator;
    for (size_t i = 0; i < skip; ++i) generator.Next();
    std::vector<int32_t> values;
    for (size_t i = 0; i < count; ++i) values.push_back(generator.Next());
    return values;
}

}  // namespace

TEST(Random, StartsAt16838Then5758AndFollowsTheGenerator) {
    RunInFreshThread([] {
        EXPECT_EQ(NextRandom(), 16838);
        EXPECT_EQ(NextRandom(), 5758);
    });
    // A second thread is needed because the first has already drawn two numbers, while the
    // expected list begins at the first.
    RunInFreshThread([] {
        const std::vector<int32_t> expected = HandValues(100000);
        for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(NextRandom(), expected[i]) << "value " << i;
    });
}

TEST(Random, EachThreadHasItsOwnSequence) {
    std::vector<int32_t> first, second;
    RunInFreshThread([&] {
        for (int i = 0; i < 10; ++i) first.push_back(NextRandom());
    });
    // With a state shared between threads this one would receive numbers 11 to 20 instead of the
    // first ten again.
    RunInFreshThread([&] {
        for (int i = 0; i < 10; ++i) second.push_back(NextRandom());
    });
    EXPECT_EQ(first, HandValues(10));
    EXPECT_EQ(second, HandValues(10));
}

// Any number modulo 1 is 0, so the shift is 2 x 0 - 1 = -1 whatever is drawn.
TEST(Random, NoiseOfAmplitudeOneLowersEveryChannelByOne) {
    std::mt19937 generator(3);
    PixelBuffer picture(13, 11);
    picture.FillRandom(generator);
    // Makes sure that at least one channel starts at 0 and has to stay there instead of wrapping
    // to 255.
    picture.At(4, 4)[0] = 0;
    PixelBuffer before = picture;
    const Region region = WholeRegion(picture);
    RunInFreshThread([&] { NoiseRegion(WholeRegionOf(picture), 1); });
    ExpectOutsideUnchanged(before, picture, region, "noise 1");
    for (uint32_t x = 0; x < 13; ++x)
        for (uint32_t y = 0; y < 11; ++y)
            for (int channel = 0; channel < 3; ++channel)
                ASSERT_EQ(picture.At(x, y)[channel], std::max(0, before.At(x, y)[channel] - 1)) << x << "," << y;
}

// The remainder by 2 is 0 or 1, which gives shifts of -2 and 0. The starting levels lie far from 0
// and 255, so clamping cannot hide a wrong shift.
TEST(Random, NoiseOfAmplitudeTwoShiftsByMinusTwoOrNothing) {
    PixelBuffer picture(16, 9);
    picture.FillUniform(100, 150, 200);
    RunInFreshThread([&] { NoiseRegion(WholeRegionOf(picture), 2); });
    int lowered = 0, kept = 0;
    for (uint32_t x = 0; x < 16; ++x)
        for (uint32_t y = 0; y < 9; ++y) {
            const int delta = picture.At(x, y)[0] - 100;
            ASSERT_TRUE(delta == -2 || delta == 0) << delta;
            EXPECT_EQ(picture.At(x, y)[1], 150 + delta);
            EXPECT_EQ(picture.At(x, y)[2], 200 + delta);
            (delta ? lowered : kept)++;
        }
    // Both shifts must turn up among the 144 pixels; a generator stuck on even or odd numbers
    // would pass the checks in the loop.
    EXPECT_GT(lowered, 0);
    EXPECT_GT(kept, 0);
}

TEST(Random, NoiseMatchesTheHandWrittenRoutineOnRandomRectangles) {
    std::mt19937 generator(21);
    // 40000 and INT_MAX exceed the largest number, 32767, so the remainder leaves it as it is.
    // With INT_MAX the shift is at most 65534 - 2147483647, which takes every channel to 0 and
    // must not overflow on the way.
    for (int32_t amplitude : {1, 2, 3, 112, 225, 511, 40000, INT_MAX})
        for (const auto &[width, height] : AwkwardSizes()) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region region = RandomRegion(generator, width, height);
            PixelBuffer expected = picture;
            NoiseByHand(expected, region, amplitude);
            // A fresh thread for each picture puts the generator back at its first number, as
            // NoiseByHand assumes.
            RunInFreshThread([&] { NoiseRegion(RegionOf(picture.data(), region, height, picture.stride), amplitude); });
            ExpectSameBytes(expected, picture, "amplitude " + std::to_string(amplitude) + " " + Describe(region));
        }
}

TEST(Random, EmptyRectangleDrawsNoNumber) {
    PixelBuffer picture(5, 5);
    picture.FillUniform(10, 20, 30);
    const PixelBuffer before = picture;
    RunInFreshThread([&] {
        NoiseRegion(RegionOf(picture, Region{2, 0, 2, 5}), 7);
        // Here the bottom lies above the top, which must count as empty just like the zero width
        // before it.
        NoiseRegion(RegionOf(picture, Region{0, 4, 5, 2}), 7);
        // Must run in the same thread as the two calls: getting the very first number shows that
        // neither of them drew one.
        EXPECT_EQ(NextRandom(), 16838);
    });
    ExpectSameBytes(before, picture, "empty rectangles");
}

TEST(Random, NoiseStrengthIsAmountTimes2Point25AtLeastOne) {
    // Fractions are cut off: 1 gives 2.25 and so 2, 50 gives 112.5 and so 112. Zero and negative
    // amounts are raised to 1, which keeps the noise routine's remainder defined, and a product
    // too large for 32 bits stays at INT_MAX.
    struct Case {
        int32_t amount, strength;
    } cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 2}, {2, 4}, {50, 112}, {100, 225}, {INT_MAX, INT_MAX}};
    for (const Case &c : cases) EXPECT_EQ(NoiseStrength(c.amount), c.strength) << c.amount;
}

TEST(RandomProbe, EveryLoadStartsTheSequenceAfresh) {
    const std::string path = TestPluginPath("RandomProbe");
    ASSERT_TRUE(FileExists(path)) << path;
    std::mt19937 generator(8);
    PixelBuffer first(13, 11), second(13, 11);
    first.FillRandom(generator);
    // Both pictures start from the same bytes, so whatever the plug-in leaves untouched compares
    // equal too.
    second.bytes = first.bytes;
    const Region region{2, 1, 11, 10};
    const PluginCall call{region.x0, region.y0, region.x1, region.y1};
    ApplyPluginFile(path, first, call);
    ApplyPluginFile(path, second, call);
    ExpectSameBytes(first, second, "two fresh loads");
    // The rectangle is 9 x 9, so 81 numbers are read back and compared with the start of the
    // sequence.
    const std::vector<int32_t> values = ProbeValues(first, region);
    EXPECT_EQ(values, HandValues(values.size()));
}

TEST(RandomProbe, CallsWithinOneLoadContinueTheSequence) {
    // The library object stays alive across both calls; loading it again in between would restart
    // the sequence.
    PluginLibrary library;
    ASSERT_TRUE(library.Load(TestPluginPath("RandomProbe"))) << library.LastError();
    FilterProc filter = library.Filter();
    ASSERT_NE(filter, nullptr);
    PixelBuffer picture(4, 3);
    const Region region = WholeRegion(picture);
    filter(picture.data(), 0, 0, 4, 3, 4, 3, picture.stride, nullptr, 0);
    EXPECT_EQ(ProbeValues(picture, region), HandValues(12));
    filter(picture.data(), 0, 0, 4, 3, 4, 3, picture.stride, nullptr, 0);
    // The first call used 12 numbers for its 4 x 3 pixels, so the second must write numbers 13 to
    // 24.
    EXPECT_EQ(ProbeValues(picture, region), HandValues(12, 12));
}

TEST(RandomProbe, ExportsOnlyFilter) {
    EXPECT_EQ(ExportedSymbols(TestPluginPath("RandomProbe")), std::vector<std::string>{"Filter"});
}
