// SPDX-License-Identifier: GPL-3.0-or-later
// The four quick effects of the button panel: exact values and the region rules.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "QuickEffects.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

using BlueGreenRed = std::array<uint8_t, 3>;

// A one-row buffer holding the given pixels, effect applied to all of them.
std::vector<BlueGreenRed> ApplyToRow(QuickEffect effect, const std::vector<BlueGreenRed> &pixels) {
    PixelBuffer buffer(static_cast<int32_t>(pixels.size()), 1);
    for (size_t x = 0; x < pixels.size(); ++x)
        for (int channel = 0; channel < 3; ++channel) buffer.At(x, 0)[channel] = pixels[x][channel];
    effect(WholeRegionOf(buffer));
    std::vector<BlueGreenRed> result(pixels.size());
    for (size_t x = 0; x < pixels.size(); ++x)
        for (int channel = 0; channel < 3; ++channel) result[x][channel] = buffer.At(x, 0)[channel];
    return result;
}

BlueGreenRed Grey(uint8_t level) { return {level, level, level}; }

}  // namespace

TEST(QuickEffects, DarkenAndBrightenStopAtTheEnds) {
    struct Case {
        QuickEffect effect;
        uint8_t before, after;
    } cases[] = {
        {DarkenRegion, 0, 0},       {DarkenRegion, 9, 0},       {DarkenRegion, 10, 0},      {DarkenRegion, 11, 1},
        {DarkenRegion, 255, 245},   {BrightenRegion, 0, 10},    {BrightenRegion, 244, 254}, {BrightenRegion, 245, 255},
        {BrightenRegion, 246, 255}, {BrightenRegion, 255, 255},
    };
    for (const Case &c : cases) {
        // The value in each channel in turn, the others at 100.
        for (int channel = 0; channel < 3; ++channel) {
            BlueGreenRed pixel = Grey(100);
            pixel[channel] = c.before;
            BlueGreenRed expected = Grey(c.effect == DarkenRegion ? 90 : 110);
            expected[channel] = c.after;
            EXPECT_EQ(ApplyToRow(c.effect, {pixel})[0], expected)
                << (c.effect == DarkenRegion ? "darken " : "brighten ") << int(c.before) << " channel " << channel;
        }
    }
}

TEST(QuickEffects, AgeUsesTheLuminanceWithGreenAndRedWeightsAsDefined) {
    struct Case {
        BlueGreenRed before, after;
    } cases[] = {
        {Grey(255), {177, 255, 255}},  // luminance 254, not 255
        {Grey(100), {69, 103, 103}},   // luminance 99
        {Grey(21), {14, 21, 21}},      // luminance 20; 20 x 1.05 and 20 x 0.7 in double precision
        {Grey(0), {0, 0, 0}},           {{0, 255, 0}, {53, 79, 79}},  // pure green weighs 0.3: luminance 76
        {{0, 0, 255}, {105, 157, 157}},                               // pure red weighs 0.59: luminance 150
        {{255, 0, 0}, {19, 29, 29}},                                  // pure blue weighs 0.11: luminance 28
    };
    for (const Case &c : cases)
        EXPECT_EQ(ApplyToRow(AgeRegion, {c.before})[0], c.after)
            << int(c.before[0]) << "," << int(c.before[1]) << "," << int(c.before[2]);
}

TEST(QuickEffects, EnhanceStretchesBetweenTheDarkAndBrightLevels) {
    // Uniform 200 (luminance 199): bright level 199, dark level 0,
    // 200 x 255 / 199 = 256 is kept at 255, and 200 + 55 x 0.4 = 222.
    EXPECT_EQ(ApplyToRow(EnhanceRegion, std::vector<BlueGreenRed>(4, Grey(200))),
              std::vector<BlueGreenRed>(4, Grey(222)));
    // Only middle tones: bright level 1, gain 255; the single-precision 0.4
    // is a little above 0.4, so 100 + 155 x 0.4 gives 162, not 161.
    EXPECT_EQ(ApplyToRow(EnhanceRegion, {Grey(100), Grey(100)}), std::vector<BlueGreenRed>(2, Grey(162)));
    // Dark level 19 (from grey 20), bright level 249 (from grey 250); the
    // two coloured pixels are middle tones and do not count. Blue 10 lies
    // below the dark level and moves 40 % towards 0: 10 - 4.00000006 = 5.
    EXPECT_EQ(ApplyToRow(EnhanceRegion, {Grey(20), Grey(250), {100, 150, 30}, {10, 40, 200}}),
              (std::vector<BlueGreenRed>{Grey(12), Grey(247), {93, 145, 22}, {5, 32, 196}}));
}

TEST(QuickEffects, ChangeOnlyTheRectangleNeverThePadding) {
    const QuickEffect effects[] = {EnhanceRegion, AgeRegion, DarkenRegion, BrightenRegion};
    std::mt19937 generator(7);
    for (QuickEffect effect : effects) {
        PixelBuffer buffer(5, 4);  // 15 bytes a row, 1 byte of padding
        buffer.FillRandom(generator);
        const std::vector<uint8_t> before = buffer.bytes;
        effect(RegionOf(buffer, Region{1, 1, 4, 3}));
        bool insideChanged = false;
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 5; ++x) {
                const size_t offset = static_cast<size_t>(buffer.At(x, y) - buffer.data());
                const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
                for (size_t i = offset; i < offset + 3; ++i) {
                    if (!inside) {
                        EXPECT_EQ(buffer.bytes[i], before[i]) << x << "," << y;
                    }
                    insideChanged = insideChanged || buffer.bytes[i] != before[i];
                }
            }
        EXPECT_TRUE(insideChanged);
        for (int32_t row = 0; row < buffer.height; ++row)
            EXPECT_EQ(buffer.bytes[row * buffer.stride + 15], before[row * buffer.stride + 15]);

        const std::vector<uint8_t> unchanged = buffer.bytes;
        effect(RegionOf(buffer, Region{2, 0, 2, 4}));  // empty rectangle
        EXPECT_EQ(buffer.bytes, unchanged);
    }
}

TEST(QuickEffects, EnhanceMeasuresOnlyTheRectangle) {
    // A bright pixel outside the rectangle must not raise the bright level:
    // inside, only middle tones, so bright level 1 and 100 becomes 162.
    PixelBuffer buffer(3, 1);
    buffer.FillUniform(100, 100, 100);
    for (int channel = 0; channel < 3; ++channel) buffer.At(2, 0)[channel] = 250;
    EnhanceRegion(RegionOf(buffer, Region{0, 0, 2, 1}));
    EXPECT_EQ(buffer.At(0, 0)[0], 162);
    EXPECT_EQ(buffer.At(1, 0)[2], 162);
    EXPECT_EQ(buffer.At(2, 0)[1], 250);
}
