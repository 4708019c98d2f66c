// SPDX-License-Identifier: GPL-3.0-or-later
// Pointillism and Emboss: both mix the picture half and half with a blurred
// copy. Through the real loader; the steps are rebuilt here from the
// shared routines, with the random generator written out by hand, so these
// tests check each plug-in's own steps, numbers and draw order.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "Effects.h"
#include "PluginHarness.h"
#include "PluginLibrary.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// The picture is taken by value, so a test can run several settings on one original. A null
// setting is passed on with a count of 0, which stands for a call without parameters.
PixelBuffer Applied(const std::string &name, PixelBuffer picture, const Region &region, const int32_t *setting) {
    ApplyPluginFile(FindProgramPlugin(name), picture,
                    {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
    return picture;
}

// The plug-ins' generator, starting where a fresh load starts.
struct Generator {
    // Unsigned arithmetic makes the step wrap modulo 2^32, which the sequence depends on. From
    // state 1 the next state is 1103527590, and its bits 16 to 30 give 16838 as the first number.
    // Results lie in 0..32767.
    uint32_t state = 1;
    int Next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

// The blur runs on a copy so that the blend still has the sharp picture to start from. EXPECT_TRUE
// is used because ASSERT_TRUE cannot stand in a function that returns a value.
PixelBuffer BlendedWithBlur(PixelBuffer picture, const Region &r, int passes) {
    PixelBuffer blurred = picture;
    for (int pass = 0; pass < passes; ++pass) EXPECT_TRUE(NeighbourBlur(RegionOf(blurred, r)));
    BlendRegions(RegionOf(picture, r), blurred.data(), 0.5f);
    return picture;
}

// The generator comes by reference: a caller that keeps it between calls continues the sequence,
// and one that makes a new one starts it over.
PixelBuffer PointillismByHand(PixelBuffer picture, const Region &r, float contrast, Generator &random) {
    // The contrast has to come first, as the grey below is taken from the changed colours.
    ContrastRegion(RegionOf(picture, r), contrast);
    // Column by column, each from its first row on: the walk decides which pixel gets which random
    // number, so swapping the loops would give other dots.
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            uint8_t *pixel = picture.At(x, y);
            // The weights are single-precision values multiplied in double, and the sum is cut,
            // not rounded. They add up to slightly less than 1, so a pure white pixel gives
            // 254.99... and a grey of 254.
            const int grey =
                static_cast<int>(pixel[1] * static_cast<double>(0.3f) + pixel[2] * static_cast<double>(0.59f) +
                                 pixel[0] * static_cast<double>(0.11f));
            int value = 255;
            // Remainders 0 to 10 leave the pixel white and draw nothing more; the rest draw a
            // second number. How many numbers a pixel uses therefore varies, and an extra or
            // missing draw would shift all the pixels after it.
            if (random.Next() % 100 > 10) {
                const int second = random.Next() % 255;
                // The second number lies in 0..254, so the brighter the grey, the more often the
                // pixel turns white: a grey of 200 does so for 0 to 199, while a grey of 0 stays
                // black here.
                value = second < grey ? 255 : grey;
            }
            std::fill_n(pixel, 3, static_cast<uint8_t>(value));
        }
    return BlendedWithBlur(picture, r, 3);
}

// The blurred negative is mixed into the untouched picture, and the contrast is applied to the
// mixture. Applying it before the blend would spread the colours instead of the relief around
// middle grey.
PixelBuffer EmbossByHand(const PixelBuffer &picture, const Region &r, float contrast) {
    PixelBuffer negative = picture;
    InvertRegion(RegionOf(negative, r));
    for (int pass = 0; pass < 15; ++pass) EXPECT_TRUE(NeighbourBlur(RegionOf(negative, r)));
    PixelBuffer result = picture;
    BlendRegions(RegionOf(result, r), negative.data(), 0.5f);
    ContrastRegion(RegionOf(result, r), contrast);
    return result;
}

// Each picture size is tried on the whole picture first and then on a random rectangle. The 1 x 1
// picture has no neighbours to blur with, and the 1 x 6 one only has them above and below.
template <typename Check>
void ForRandomPictures(uint32_t start, const Check &check) {
    std::mt19937 generator(start);
    for (const auto &[width, height] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 6}, {5, 3}, {13, 11}, {31, 17}})
        for (int round = 0; round < 2; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            check(picture, round == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height));
        }
}

// The expected contrast is written as a number instead of being worked out from the amount, so the
// test does not repeat the plug-in's own arithmetic.
struct SettingCase {
    std::optional<int32_t> amount;
    float contrast;
    std::string Name() const { return amount ? "Amount " + std::to_string(*amount) : "no setting"; }
    // The pointer leads into this object, so the case must outlive the plug-in call; the arrays of
    // cases in the tests do.
    const int32_t *Setting() const { return amount ? &*amount : nullptr; }
};

}  // namespace

TEST(Pointillism, MatchesTheStepsByHandForEveryContrast) {
    // The contrast is Amount * 0.01 + 1 formed in double and rounded to
    // single precision once; for 19, 33 and 60 rounding the product first
    // gives a neighbouring value and other pixels.
    const SettingCase cases[] = {{std::nullopt, 1.01f}, {0, 1.01f},        {-5, 1.01f}, {1, 1.01f}, {19, 1.18999994f},
                                 {33, 1.33000004f},     {60, 1.60000002f}, {50, 1.5f},  {100, 2.0f}};
    ForRandomPictures(51, [&](const PixelBuffer &picture, const Region &region) {
        for (const SettingCase &c : cases) {
            // Applied starts the plug-in from a fresh load, so the hand version needs a new
            // generator for each case as well.
            Generator fresh;
            ExpectSameBytes(PointillismByHand(picture, region, c.contrast, fresh),
                            Applied("Pointillism", picture, region, c.Setting()),
                            "Pointillism at " + c.Name() + " " + Describe(region));
        }
    });
}

TEST(Pointillism, ResultIsGreyAndFreshLoadsGiveTheSameDots) {
    std::mt19937 generator(52);
    PixelBuffer picture(23, 14);
    picture.FillRandom(generator);
    // The rectangle keeps clear of all four edges; the random colours around it are not turned
    // grey, so the check below stays inside.
    const Region region{3, 2, 20, 13};
    const int32_t amount = 100;
    const PixelBuffer first = Applied("Pointillism", picture, region, &amount);
    ExpectSameBytes(first, Applied("Pointillism", picture, region, &amount), "second fresh load");
    PixelBuffer result = first;
    for (uint32_t x = region.x0; x < region.x1; ++x)
        for (uint32_t y = region.y0; y < region.y1; ++y) {
            EXPECT_EQ(result.At(x, y)[0], result.At(x, y)[1]) << x << "," << y;
            EXPECT_EQ(result.At(x, y)[0], result.At(x, y)[2]) << x << "," << y;
        }
}

TEST(Pointillism, CallsWithinOneLoadContinueTheRandomSequence) {
    std::mt19937 generator(53);
    PixelBuffer picture(9, 7);
    picture.FillRandom(generator);
    const Region region = WholeRegion(picture);
    const int32_t amount = 30;
    // This is the single-precision value nearest to 30 * 0.01 + 1.
    const float contrast = 1.29999995f;
    PluginLibrary library;
    ASSERT_TRUE(library.Load(FindProgramPlugin("Pointillism"))) << library.LastError();
    // Generator and library both live outside the loop, so their states advance together over the
    // three calls. Making either one anew inside the loop would break the match from the second
    // call on.
    Generator random;
    for (int call = 0; call < 3; ++call) {
        // Each call starts from the same picture, so the results differ only through the random
        // numbers.
        PixelBuffer result = picture;
        library.Filter()(result.data(), 0, 0, region.x1, region.y1, result.width, result.height, result.stride, &amount,
                         1);
        ExpectSameBytes(PointillismByHand(picture, region, contrast, random), result, "call " + std::to_string(call));
    }
}

// The contrast is a tenth of the amount. Zero, a negative amount and no setting count as 1 and
// give 0.1, which flattens the picture instead of sharpening it.
TEST(Emboss, MatchesTheStepsByHandForEveryContrast) {
    const SettingCase cases[] = {{std::nullopt, 0.1f}, {0, 0.1f},  {-2, 0.1f}, {1, 0.1f},
                                 {10, 1.0f},           {37, 3.7f}, {50, 5.0f}, {100, 10.0f}};
    ForRandomPictures(54, [&](const PixelBuffer &picture, const Region &region) {
        for (const SettingCase &c : cases)
            ExpectSameBytes(EmbossByHand(picture, region, c.contrast), Applied("Emboss", picture, region, c.Setting()),
                            "Emboss at " + c.Name() + " " + Describe(region));
    });
}

// A value and its negative add up to 255, so the half mix is 127.5 and is cut to 127 for any
// colour. The contrast then moves that away from 128: an amount of 50 gives 128 - 1 * 5 = 123 and
// 100 gives 118, while 1 gives 127.9, cut to 127.
TEST(Emboss, UniformColourBecomesUniformGrey) {
    struct Case {
        int32_t amount;
        uint8_t grey;
    } cases[] = {{1, 127}, {5, 127}, {10, 127}, {50, 123}, {100, 118}, {0, 127}};
    for (const std::array<uint8_t, 3> &colour : {std::array<uint8_t, 3>{0, 0, 0}, {255, 255, 255}, {12, 200, 91}})
        for (const Case &c : cases) {
            PixelBuffer picture(6, 4);
            picture.FillUniform(colour[0], colour[1], colour[2]);
            PixelBuffer expected(6, 4);
            expected.FillUniform(c.grey, c.grey, c.grey);
            ExpectSameBytes(expected, Applied("Emboss", picture, WholeRegion(picture), &c.amount),
                            "Emboss at " + std::to_string(c.amount) + " of colour " + std::to_string(colour[1]));
        }
}
