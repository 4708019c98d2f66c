// SPDX-License-Identifier: GPL-3.0-or-later
// The blur plug-ins Blur and Soften and the glow plug-ins Glow and Warm,
// run through the real loader.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// These live at file scope because kSettings keeps their addresses; the null entry there stands
// for a call without a parameter array. kHuge is not in the list and serves the Glow lift only.
const int32_t kZero = 0, kFifty = 50, kHundred = 100, kNegative = -7, kHuge = INT_MAX;
const std::vector<const int32_t *> kSettings = {&kZero, &kFifty, &kHundred, &kNegative, nullptr};

// The function returns nothing because ASSERT_TRUE needs that. A failed pass ends this function
// only, and the caller goes on to compare what it has.
void BlurTimes(PixelBuffer &p, const Region &r, int passes) {
    for (int pass = 0; pass < passes; ++pass) ASSERT_TRUE(NeighbourBlur(RegionOf(p, r)));
}

// Soften written out: the floor of the mean of picture and blurred copy.
void SoftenByHand(PixelBuffer &p, const Region &r, int passes) {
    // Blurring a copy keeps the sharp values for the mean. The sum is formed as an int, so 255 +
    // 255 does not overflow before it is halved.
    PixelBuffer blurred = p;
    BlurTimes(blurred, r, passes);
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                p.At(x, y)[channel] = static_cast<uint8_t>((p.At(x, y)[channel] + blurred.At(x, y)[channel]) / 2);
}

// The glow layer written out: 15 in-place passes, then `shape` on every
// byte, then the overlay with the picture's own value first.
void GlowByHand(PixelBuffer &p, const Region &r, const std::function<int(int)> &shape) {
    // The layer is taken before the picture changes, so each overlay sees the original value and
    // the blurred one. The shape is applied while reading, which is enough because only the
    // rectangle is read.
    PixelBuffer layer = p;
    for (int pass = 0; pass < 15; ++pass) NeighbourBlurInPlace(RegionOf(layer.data(), r, p.height, p.stride));
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                p.At(x, y)[channel] =
                    static_cast<uint8_t>(OverlayChannel(p.At(x, y)[channel], shape(layer.At(x, y)[channel])));
}

// The lift stops at 255, then the distance to 128 shrinks to two thirds and the fraction is cut. 0
// becomes 20, then 128 - 72 = 56; 100 becomes 120, then 122.67, so 122. The order matters:
// flattening first would add the full 20 afterwards.
int WarmShape(int v) {
    const int lifted = std::min(255, v + 20);
    const double twoThirds = 2.0 / 3.0;
    return static_cast<int>(
        std::trunc(lifted < 128 ? 128 - (128 - lifted) * twoThirds : (lifted - 128) * twoThirds + 128));
}

// INT_MIN marks the case without parameters, so it cannot be used as a real amount; the tests turn
// it into a null pointer.
struct PassCase {
    int32_t amount;  // INT_MIN: no parameter array
    int passes;
};

}  // namespace

TEST(BlurPlugins, ExportTheirEntriesFromTheirFolders) {
    ExpectPluginContract("Blur", "Blur", true);
    ExpectPluginContract("Soften", "Blur", true);
    ExpectPluginContract("Glow", "Special", true);
    ExpectPluginContract("Warm", "Artistic", false);
}

// The settings include zero, a negative amount and no array at all, so the fallbacks are held to
// the rectangle as well.
TEST(BlurPlugins, ChangeOnlyTheRectangle) {
    for (const char *name : {"Blur", "Soften", "Glow", "Warm"}) ExpectPluginChangesOnlyRegion(name, kSettings);
}

// Whole-number division with a floor of one pass: 7 / 4 gives 1, 8 / 4 gives 2 and 13 / 4 gives 3.
// Amounts below 4, negative ones and a missing one still blur once.
TEST(BlurPlugins, BlurMakesAmountOverFourPasses) {
    const PassCase cases[] = {{0, 1}, {1, 1}, {3, 1}, {7, 1}, {8, 2}, {13, 3}, {100, 25}, {-7, 1}, {INT_MIN, 1}};
    for (const PassCase &c : cases)
        ExpectPluginGives("Blur", c.amount == INT_MIN ? nullptr : &c.amount,
                          [&](PixelBuffer &p, const Region &r) { BlurTimes(p, r, c.passes); });
}

// The same division by 5, again with at least one pass: 14 gives 2 and 15 gives 3. Only the
// blurred copy goes through the passes; the mean is taken once at the end.
TEST(BlurPlugins, SoftenMakesAmountOverFivePassesAndTakesTheMean) {
    const PassCase cases[] = {{0, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}, {100, 20}, {-7, 1}, {INT_MIN, 1}};
    for (const PassCase &c : cases)
        ExpectPluginGives("Soften", c.amount == INT_MIN ? nullptr : &c.amount,
                          [&](PixelBuffer &p, const Region &r) { SoftenByHand(p, r, c.passes); });
}

TEST(BlurPlugins, SoftenRoundsDownAndKeepsUniformPictures) {
    // An interior 3 among zeros blurs to 0 in one pass: (3 + 0) / 2 -> 1.
    PixelBuffer picture(3, 3);
    picture.FillUniform(0, 0, 0);
    // The zeros next to the 3 stay 0, since a fifth of 3 is 0.6 and is rounded down. The expected
    // picture therefore differs from this one in the centre alone.
    picture.At(1, 1)[0] = picture.At(1, 1)[1] = picture.At(1, 1)[2] = 3;
    // An amount of 0 still makes one pass; with none the 3 would remain.
    ApplyPluginWhole(FindProgramPlugin("Soften"), picture, &kZero);
    PixelBuffer expected(3, 3);
    expected.FillUniform(0, 0, 0);
    expected.At(1, 1)[0] = expected.At(1, 1)[1] = expected.At(1, 1)[2] = 1;
    ExpectSameBytes(expected, picture, "3 among zeros");

    PixelBuffer uniform(13, 11);
    uniform.FillUniform(12, 200, 77);
    const PixelBuffer before = uniform;
    // Twenty passes, so a loss of even one step per pass would show clearly.
    ApplyPluginWhole(FindProgramPlugin("Soften"), uniform, &kHundred);
    ExpectSameBytes(before, uniform, "uniform");
}

// The first rectangle has no width and the second ends above its start, so a height computed by
// subtraction would be negative, or huge if unsigned. The picture is reused for all plug-ins, as
// none may change it.
TEST(BlurPlugins, EmptyRectangleChangesNothing) {
    std::mt19937 generator(3);
    PixelBuffer picture(6, 4);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    for (const char *name : {"Blur", "Soften", "Glow", "Warm"}) {
        ApplyPluginFile(FindProgramPlugin(name), picture, {3, 0, 3, 4, &kHundred, 1});
        ApplyPluginFile(FindProgramPlugin(name), picture, {0, 3, 6, 1, &kHundred, 1});
        ExpectSameBytes(before, picture, name);
    }
}

// The product is cut, not rounded: 50 gives 127.5 and so 127. 40 and 100 expect 101 and 254, one
// below the exact 102 and 255, so the factor in use has to fall just short of 2.55. A huge amount
// must end at 255 instead of overflowing.
TEST(BlurPlugins, GlowLiftIsAmountTimes2Point55AtLeastOne) {
    const struct Case {
        int32_t amount;  // INT_MIN: no parameter array
        int lift;
    } cases[] = {{0, 1}, {-7, 1}, {INT_MIN, 1}, {1, 2}, {40, 101}, {50, 127}, {100, 254}, {kHuge, 255}};
    for (const auto &c : cases)
        ExpectPluginGives("Glow", c.amount == INT_MIN ? nullptr : &c.amount, [&](PixelBuffer &p, const Region &r) {
            GlowByHand(p, r, [&](int v) { return std::min(255, v + c.lift); });
        });
}

// A lift of 254 makes the layer 254 or 255, and overlaying that raises a dark value or leaves it:
// 100 becomes 100 * 254 >> 7 = 198 at least. 0 times anything stays 0, hence the black channel
// planted at 5,5.
TEST(BlurPlugins, GlowAtFullStrengthBrightensButKeepsBlack) {
    std::mt19937 generator(4);
    PixelBuffer picture(13, 11);
    picture.FillRandom(generator);
    picture.At(5, 5)[1] = 0;
    PixelBuffer before = picture;
    ApplyPluginWhole(FindProgramPlugin("Glow"), picture, &kHundred);
    EXPECT_EQ(picture.At(5, 5)[1], 0);
    for (uint32_t x = 0; x < 13; ++x)
        for (uint32_t y = 0; y < 11; ++y)
            for (int channel = 0; channel < 3; ++channel)
                ASSERT_GE(picture.At(x, y)[channel], before.At(x, y)[channel]);
}

// Both calls expect the same result, so a setting passed to Warm has no effect.
TEST(BlurPlugins, WarmLiftsByTwentyAndFlattensToTwoThirds) {
    ExpectPluginGives("Warm", nullptr, [](PixelBuffer &p, const Region &r) { GlowByHand(p, r, WarmShape); });
    ExpectPluginGives("Warm", &kFifty, [](PixelBuffer &p, const Region &r) { GlowByHand(p, r, WarmShape); });
}

TEST(BlurPlugins, WarmMatchesItsStepsOnAPictureLargeEnoughForTwoThreads) {
    // Past a megabyte the layer's bytes are shaped on two threads.
    std::mt19937 generator(143);
    // The three channels alone come to 701 * 613 * 3 = 1289139 bytes, more than 1048576; a smaller
    // picture would no longer reach the threaded path.
    PixelBuffer picture(701, 613);
    picture.FillRandom(generator);
    PixelBuffer expected = picture;
    // The rectangle leaves a margin on each side, and the comparison of the whole picture covers
    // it too.
    const Region region{2, 3, 700, 611};
    GlowByHand(expected, region, WarmShape);
    ApplyPluginFile(FindProgramPlugin("Warm"), picture, {region.x0, region.y0, region.x1, region.y1, nullptr, 0});
    ExpectSameBytes(expected, picture, "Warm on 701x613 " + Describe(region));
}

// The expected values are the overlay of the value with its layer: 10 over 62 is 620 >> 7 = 4, and
// 234 over 212 is 255 - (21 * 43 >> 7) = 248. From 235 on the lift is already at 255, so 240 and
// 255 share the layer 212.
TEST(BlurPlugins, WarmLayerLiesBetween56And212) {
    // A uniform picture gives a uniform layer of its own value, lifted and
    // flattened: 0 -> 56 and 255 -> 212 at the ends of the range.
    struct Case {
        uint8_t value, layer, expected;
    } cases[] = {{0, 56, 0},      {10, 62, 4},     {100, 122, 95},  {127, 140, 138},
                 {128, 141, 142}, {234, 212, 248}, {240, 212, 250}, {255, 212, 255}};
    for (const auto &c : cases) {
        EXPECT_EQ(WarmShape(c.value), c.layer) << int(c.value);
        PixelBuffer picture(5, 4);
        picture.FillUniform(c.value, c.value, c.value);
        ApplyPluginWhole(FindProgramPlugin("Warm"), picture);
        PixelBuffer expected(5, 4);
        expected.FillUniform(c.expected, c.expected, c.expected);
        ExpectSameBytes(expected, picture, "uniform " + std::to_string(c.value));
    }
    // The table only samples the range; this goes through all byte values.
    for (int v = 0; v < 256; ++v) {
        EXPECT_GE(WarmShape(v), 56);
        EXPECT_LE(WarmShape(v), 212);
    }
}
