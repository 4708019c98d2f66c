// SPDX-License-Identifier: GPL-3.0-or-later
// The grain plug-ins Noise and Speckle, run through the real loader. Each
// load of a plug-in starts its random generator afresh, so the expected
// pictures come from the routines run on a fresh thread.
#include <gtest/gtest.h>

#include <climits>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// Applies the Noise and Speckle plug-ins to pixel buffers and compares the results with pictures
// made by calling the noise and blur routines directly. The random state belongs to a thread, so
// the expected noise is made on a new thread to start where a newly loaded plug-in starts.
// Settings are passed by address, with null for no parameter array, and these constants last for
// the whole run because the list keeps their addresses.
const int32_t kZero = 0, kOne = 1, kFifty = 50, kHundred = 100, kNegative = -7, kHuge = INT_MAX;
const std::vector<const int32_t *> kSettings = {&kZero, &kFifty, &kHundred, &kNegative, nullptr, &kHuge};

// Speckle written out: grain on a black mask, ten blurs, then every
// channel lowered by mask * k, k = strength * (1/255) in single precision.
void SpeckleByHand(PixelBuffer &p, const Region &r, int32_t strength) {
    // The mask has the same width and height as the picture, so the rectangle and the stride of
    // the picture fit it as well.
    PixelBuffer mask(p.width, p.height);
    RunInFreshThread([&] { NoiseRegion(RegionOf(mask.data(), r, p.height, p.stride), strength); });
    for (int pass = 0; pass < 10; ++pass) NeighbourBlur(RegionOf(mask.data(), r, p.height, p.stride));
    // The product is formed in double and rounded to single precision once, then widened again for
    // the subtraction. Doing it in another order could change a truncated result. With strength
    // 112, k is about 0.4392, so a mask value of 20 lowers 100 by 8.78 and 91 is stored.
    const float k = static_cast<float>(strength * static_cast<double>(0.0039215688593685626983642578125f));
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                p.At(x, y)[channel] = static_cast<uint8_t>(
                    std::max(0, static_cast<int>(p.At(x, y)[channel] - mask.At(x, y)[0] * static_cast<double>(k))));
}

// INT_MIN marks a case without a parameter array. Otherwise the address of the caller's own
// variable is returned, so a temporary must not be passed.
const int32_t *SettingFor(const int32_t &amount) { return amount == INT_MIN ? nullptr : &amount; }

}  // namespace

TEST(GrainPlugins, ExportTheirEntriesFromTheNoiseFolder) {
    ExpectPluginContract("Noise", "Noise", true);
    ExpectPluginContract("Speckle", "Noise", true);
}

TEST(GrainPlugins, ChangeOnlyTheRectangle) {
    for (const char *name : {"Noise", "Speckle"}) ExpectPluginChangesOnlyRegion(name, kSettings);
}

TEST(GrainPlugins, NoiseAddsGrainOfAmountTimes2Point25) {
    // The strength is amount * 2.25 cut to a whole number, and at least 1: 50 gives 112.5 and so
    // 112, while 0, -7 and no array give 1.
    const struct Case {
        int32_t amount;  // INT_MIN: no parameter array
        int32_t strength;
    } cases[] = {{0, 1}, {-7, 1}, {INT_MIN, 1}, {1, 2}, {50, 112}, {100, 225}};
    for (const auto &c : cases)
        ExpectPluginGives("Noise", SettingFor(c.amount), [&](PixelBuffer &p, const Region &r) {
            RunInFreshThread([&] { NoiseRegion(RegionOf(p, r), c.strength); });
        });
}

TEST(GrainPlugins, NoiseAtStrengthOneLowersEveryChannelByExactlyOne) {
    for (const int32_t *setting : {&kZero, &kNegative, static_cast<const int32_t *>(nullptr)}) {
        std::mt19937 generator(5);
        PixelBuffer picture(13, 11);
        picture.FillRandom(generator);
        // Makes sure at least one channel is already 0, where lowering by one must stay at 0 and
        // not wrap to 255. It is set before the copy is taken, so both buffers contain it.
        picture.At(3, 3)[2] = 0;
        PixelBuffer before = picture;
        ApplyPluginWhole(FindProgramPlugin("Noise"), picture, setting);
        ExpectOutsideUnchanged(before, picture, WholeRegion(picture), "padding");
        for (uint32_t x = 0; x < 13; ++x)
            for (uint32_t y = 0; y < 11; ++y)
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_EQ(picture.At(x, y)[channel], std::max(0, before.At(x, y)[channel] - 1))
                        << SettingText(setting);
    }
}

TEST(GrainPlugins, NoiseGivesTheSamePictureAtEveryFreshLoad) {
    std::mt19937 generator(6);
    PixelBuffer first(31, 17);
    first.FillRandom(generator);
    // Copied before the first run, so both loads start from equal pixels and a difference could
    // come from the random numbers alone.
    PixelBuffer second = first;
    ApplyPluginWhole(FindProgramPlugin("Noise"), first, &kHundred);
    ApplyPluginWhole(FindProgramPlugin("Noise"), second, &kHundred);
    ExpectSameBytes(first, second, "two fresh loads");
}

TEST(GrainPlugins, SpeckleDarkensByTheBlurredGrain) {
    // The amounts scale by 2.25 as for Noise, so 10 gives 22.5 and so 22. The amount 1000 gives
    // 2250, which shows that the setting is not limited to 100.
    const struct Case {
        int32_t amount;
        int32_t strength;
    } cases[] = {{2, 4}, {10, 22}, {50, 112}, {100, 225}, {1000, 2250}};
    for (const auto &c : cases)
        ExpectPluginGives("Speckle", &c.amount,
                          [&](PixelBuffer &p, const Region &r) { SpeckleByHand(p, r, c.strength); });
}

// Amount 1 gives strength 2 and the other settings give 1. Because results are truncated, even a
// tiny mask value would lower a channel by one (99.99 becomes 99), so an unchanged picture means
// that the blurred mask is black.
TEST(GrainPlugins, SpeckleAtStrengthOneOrTwoChangesNothing) {
    for (const int32_t *setting : {&kZero, &kOne, &kNegative, static_cast<const int32_t *>(nullptr)}) {
        std::mt19937 generator(7);
        PixelBuffer picture(31, 17);
        picture.FillRandom(generator);
        const PixelBuffer before = picture;
        ApplyPluginWhole(FindProgramPlugin("Speckle"), picture, setting);
        ExpectSameBytes(before, picture, SettingText(setting));
    }
}

TEST(GrainPlugins, SpeckleNeverBrightens) {
    for (const int32_t *setting : {&kFifty, &kHundred, &kHuge}) {
        std::mt19937 generator(8);
        PixelBuffer picture(31, 17);
        picture.FillRandom(generator);
        // A channel at 0 cannot be darkened further; a wrapped subtraction would show up here as a
        // bright value.
        picture.At(4, 9)[0] = 0;
        PixelBuffer before = picture;
        ApplyPluginWhole(FindProgramPlugin("Speckle"), picture, setting);
        // Counts the lowered channels, since a plug-in that did nothing would also pass the
        // comparison in the loop.
        int darkened = 0;
        for (uint32_t x = 0; x < 31; ++x)
            for (uint32_t y = 0; y < 17; ++y)
                for (int channel = 0; channel < 3; ++channel) {
                    ASSERT_LE(picture.At(x, y)[channel], before.At(x, y)[channel]) << SettingText(setting);
                    darkened += picture.At(x, y)[channel] < before.At(x, y)[channel];
                }
        EXPECT_EQ(picture.At(4, 9)[0], 0);
        // A huge strength shifts every grain far below black, so its mask stays black.
        if (setting != &kHuge) {
            EXPECT_GT(darkened, 0) << SettingText(setting);
        }
    }
}
