// SPDX-License-Identifier: GPL-3.0-or-later
// The tone plug-ins Contrast, Saturation, Brightness and Invert, run
// through the real loader.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// Named constants because a plug-in takes its setting by address, and the null pointer has to
// remain a case of its own.
const int32_t kZero = 0, kFifty = 50, kHundred = 100, kNegative = -7, kHuge = INT_MAX, kQuarter = 25;
// The null entry runs a plug-in without a setting, and INT_MAX shows up arithmetic that overflows
// before it is clamped.
const std::vector<const int32_t *> kSettings = {&kZero, &kFifty, &kHundred, &kNegative, nullptr, &kHuge};

// Saturation written out plainly: each channel moves towards the pixel's
// grey level (green 0.3, red 0.59, blue 0.11) by the factor.
void SaturateByHand(PixelBuffer &picture, const Region &r, float factor) {
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            // The three channels are read into ints before any is written, so the grey level and
            // all three results come from the old pixel.
            uint8_t *pixel = picture.At(x, y);
            const int blue = pixel[0], green = pixel[1], red = pixel[2];
            // The float weights are widened to double and add up to slightly less than 1, and the
            // sum is cut, not rounded. White therefore gives 254.99..., stored as 254.
            const int grey =
                static_cast<int>(std::trunc(red * static_cast<double>(0.59f) + green * static_cast<double>(0.3f) +
                                            blue * static_cast<double>(0.11f)));
            const int old[3] = {blue, green, red};
            // The cut comes after the old value is added. From 10 towards grey 59 at factor 0.5
            // the sum is 34.5, which gives 34.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uint8_t>(std::clamp(
                    static_cast<int>(std::trunc(old[channel] + (grey - old[channel]) * static_cast<double>(factor))), 0,
                    255));
        }
}

}  // namespace

TEST(TonePlugins, ExportTheirEntriesFromTheAdjustFolder) {
    ExpectPluginContract("Contrast", "Adjust", true);
    ExpectPluginContract("Saturation", "Adjust", true);
    ExpectPluginContract("Brightness", "Adjust", true);
    ExpectPluginContract("Invert", "Adjust", false);
}

TEST(TonePlugins, ChangeOnlyTheRectangle) {
    for (const char *name : {"Contrast", "Saturation", "Brightness", "Invert"})
        ExpectPluginChangesOnlyRegion(name, kSettings);
}

// An amount of 25 gives 25 x 0.02 = 0.5. An amount of -7 would give -0.14 but has to act as 0, and
// so does a call without a setting; all three of those cases end in flat grey.
TEST(TonePlugins, ContrastFactorIsAmountTimes0Point02) {
    const struct Case {
        const int32_t *setting;
        float factor;
    } cases[] = {{&kZero, 0.0f},    {&kFifty, 1.0f},    {&kHundred, 2.0f},
                 {&kQuarter, 0.5f}, {&kNegative, 0.0f}, {nullptr, 0.0f}};
    for (const Case &c : cases)
        ExpectPluginGives("Contrast", c.setting,
                          [&](PixelBuffer &p, const Region &r) { ContrastRegion(RegionOf(p, r), c.factor); });
}

TEST(TonePlugins, ContrastAtZeroIsFlatGreyAndAtFiftyUnchanged) {
    std::mt19937 generator(6);
    PixelBuffer picture(7, 5);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    // Factor 1 gives each channel back exactly, so the picture is still the random one when the
    // next call runs on it.
    ApplyPluginWhole(FindProgramPlugin("Contrast"), picture, &kFifty);
    ExpectSameBytes(before, picture, "Amount 50");
    ApplyPluginWhole(FindProgramPlugin("Contrast"), picture, &kZero);
    PixelBuffer grey(7, 5);
    grey.FillUniform(128, 128, 128);
    // Seven pixels take 21 bytes and a row is 24 long, so bytes 21 to 23 are padding. Their random
    // values are copied over because the plug-in must leave them alone.
    for (size_t row = 0; row < 5; ++row)  // padding keeps its old bytes
        for (size_t i = 21; i < 24; ++i) grey.bytes[row * 24 + i] = before.bytes[row * 24 + i];
    ExpectSameBytes(grey, picture, "Amount 0");
}

// The expected picture comes from the plain arithmetic above and not from a library routine.
// Factor 0 keeps the colours and factor 1 replaces each channel with the grey level, so amount 25
// moves a quarter of the way.
TEST(TonePlugins, SaturationFactorIsAmountTimes0Point01) {
    const struct Case {
        const int32_t *setting;
        float factor;
    } cases[] = {{&kZero, 0.0f},     {&kFifty, 0.5f},    {&kHundred, 1.0f},
                 {&kQuarter, 0.25f}, {&kNegative, 0.0f}, {nullptr, 0.0f}};
    for (const Case &c : cases)
        ExpectPluginGives("Saturation", c.setting,
                          [&](PixelBuffer &p, const Region &r) { SaturateByHand(p, r, c.factor); });
}

// At amount 100 all three channels become the grey level, which makes the cut visible: red 100
// gives 58.99... and so 58, blue 100 gives 10.99... and so 10, and green 255 gives 76.5 and so 76.
TEST(TonePlugins, SaturationGreyLevels) {
    struct Case {
        uint8_t blue, green, red, grey;
    } cases[] = {{200, 200, 200, 199}, {0, 0, 0, 0},    {255, 255, 255, 254}, {1, 1, 1, 0},
                 {0, 100, 0, 30},      {0, 0, 100, 58}, {100, 0, 0, 10},      {0, 255, 0, 76}};
    for (const Case &c : cases) {
        PixelBuffer picture(1, 1);
        // A row of one pixel is four bytes, and the marked fourth one must come through unchanged.
        picture.FillUniform(c.blue, c.green, c.red, 0xA5);
        ApplyPluginWhole(FindProgramPlugin("Saturation"), picture, &kHundred);
        PixelBuffer expected(1, 1);
        expected.FillUniform(c.grey, c.grey, c.grey, 0xA5);
        ExpectSameBytes(
            expected, picture,
            "grey of " + std::to_string(c.blue) + "," + std::to_string(c.green) + "," + std::to_string(c.red));
    }
}

// An amount of 25 gives (25 - 50) x 2 = -50. Negative and absent amounts act as 0 and give -100.
// INT_MAX would overflow when doubled; 255 is enough there, since it already takes a channel of 0
// to full white.
TEST(TonePlugins, BrightnessOffsetIsTwiceAmountMinusFifty) {
    const struct Case {
        const int32_t *setting;
        int32_t offset;
    } cases[] = {{&kZero, -100},     {&kFifty, 0},    {&kHundred, 100}, {&kQuarter, -50},
                 {&kNegative, -100}, {nullptr, -100}, {&kHuge, 255}};
    for (const Case &c : cases)
        ExpectPluginGives("Brightness", c.setting,
                          [&](PixelBuffer &p, const Region &r) { OffsetRegion(RegionOf(p, r), c.offset); });
}

TEST(TonePlugins, InvertFlipsEveryChannelAndTwiceRestores) {
    ExpectPluginGives("Invert", nullptr, [](PixelBuffer &p, const Region &r) {
        for (uint32_t x = r.x0; x < r.x1; ++x)
            for (uint32_t y = r.y0; y < r.y1; ++y)
                for (int channel = 0; channel < 3; ++channel)
                    p.At(x, y)[channel] = static_cast<uint8_t>(255 - p.At(x, y)[channel]);
    });
    std::mt19937 generator(8);
    PixelBuffer picture(5, 3);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    ApplyPluginWhole(FindProgramPlugin("Invert"), picture);
    // The second run passes a setting that Invert has to ignore; 255 - (255 - v) gives v back only
    // if both runs do the same thing.
    ApplyPluginWhole(FindProgramPlugin("Invert"), picture, &kFifty);
    ExpectSameBytes(before, picture, "invert twice");
}
