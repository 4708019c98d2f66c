// SPDX-License-Identifier: GPL-3.0-or-later
// TV, Flare and Energize: a layer made from a copy of the picture and
// overlaid onto it. Through the real loader; the layers are rebuilt here
// step by step from the shared routines, so these tests check each
// plug-in's own steps and numbers (passes, parity, lift, contrast,
// threshold).
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// Runs the real plug-in on its own by-value copy, so one source picture can serve a whole table of
// cases. A null setting is passed with a count of 0, which is how the "no setting" cases are made;
// otherwise the count is 1.
PixelBuffer Applied(const std::string &name, PixelBuffer picture, const Region &region, const int32_t *setting) {
    ApplyPluginFile(FindProgramPlugin(name), picture,
                    {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
    return picture;
}

// Stands apart from the layer builders because ASSERT_TRUE needs a function returning void. A
// failed pass ends only this function: the caller goes on with the layer as it is, and the test is
// marked failed. Zero passes leave the layer untouched.
void Blur(PixelBuffer &layer, const Region &r, int passes) {
    for (int pass = 0; pass < passes; ++pass) ASSERT_TRUE(NeighbourBlur(RegionOf(layer, r)));
}

// The layer must be a copy of the same whole picture, so that its size and row layout match when
// its bytes are read beside the picture's.
PixelBuffer OverlaidWith(PixelBuffer picture, PixelBuffer &layer, const Region &r) {
    OverlayRegions(RegionOf(picture, r), layer.data());
    return picture;
}

// The order counts: grey 100 is lifted to 228 and then cut to 228 / 5 = 45 on scan lines, while
// dividing first would give 100 / 5 + 128 = 148. Blurring comes last so that it also spreads the
// stripes.
PixelBuffer TvByHand(const PixelBuffer &picture, const Region &r, int passes) {
    PixelBuffer layer = picture;
    OffsetRegion(RegionOf(layer, r), 128);
    // `r.y0 | 1` is the first odd row at or below the top edge: 3 stays 3, 4 becomes 5. A one-row
    // rectangle on row 4 therefore gets no scan line.
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0 | 1; y < r.y1; y += 2)
            for (int channel = 0; channel < 3; ++channel) layer.At(x, y)[channel] /= 5;
    Blur(layer, r, passes);
    return OverlaidWith(picture, layer, r);
}

// Lift comes before contrast. At Amount 50, grey 100 goes to 150 and then to 128 + 22 * 5 = 238;
// contrast first would push it below 0 and lose the difference.
PixelBuffer FlareByHand(const PixelBuffer &picture, const Region &r, int32_t lift, std::optional<float> contrast) {
    PixelBuffer layer = picture;
    Blur(layer, r, 30);
    OffsetRegion(RegionOf(layer, r), lift);
    if (contrast) ContrastRegion(RegionOf(layer, r), *contrast);
    return OverlaidWith(picture, layer, r);
}

// Each channel is judged alone, so a pixel can become a pure colour. The threshold stays an int
// because it may exceed 255: at 450 no channel reaches it and the layer is all black, whereas a
// byte would wrap it to 194.
PixelBuffer EnergizeByHand(const PixelBuffer &picture, const Region &r, int threshold) {
    PixelBuffer layer = picture;
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                layer.At(x, y)[channel] = layer.At(x, y)[channel] >= threshold ? 255 : 0;
    Blur(layer, r, 10);
    return OverlaidWith(picture, layer, r);
}

// Each size is checked once on the whole picture and once on a random rectangle. The fixed start
// value makes a failure repeatable; 1x1 covers a pixel with no neighbours to blur with.
template <typename Check>
void ForRandomPictures(uint32_t start, const Check &check) {
    std::mt19937 generator(start);
    for (const auto &[width, height] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {5, 3}, {13, 11}, {31, 17}})
        for (int round = 0; round < 2; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            check(picture, round == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height));
        }
}

// Channels come back in stored order: blue, green, red.
std::array<uint8_t, 3> PixelOf(PixelBuffer picture, uint32_t x, uint32_t y) {
    return {picture.At(x, y)[0], picture.At(x, y)[1], picture.At(x, y)[2]};
}

}  // namespace

TEST(TV, BlurPassesFollowTheAmount) {
    // Neighbouring amounts such as 2 and 3, or 91 and 92, pin where the pass count steps down; -30
    // shows that negative amounts are not raised to 0.
    struct Case {
        std::optional<int32_t> amount;
        int passes;
    } cases[] = {{std::nullopt, 5}, {0, 5},  {2, 5},  {3, 4},   {25, 3}, {50, 2},
                 {75, 1},           {91, 1}, {92, 0}, {100, 0}, {-30, 6}};
    ForRandomPictures(41, [&](const PixelBuffer &picture, const Region &region) {
        for (const Case &c : cases)
            ExpectSameBytes(TvByHand(picture, region, c.passes),
                            Applied("TV", picture, region, c.amount ? &*c.amount : nullptr),
                            "TV at " + (c.amount ? std::to_string(*c.amount) : "no setting") + " " + Describe(region));
    });
}

TEST(TV, WithoutBlurMatchesItsStepsOnAPictureLargeEnoughForTwoThreads) {
    // Past a megabyte the rows are split over two threads; a rectangle
    // starting on an odd row checks that the rows keep the picture's parity.
    std::mt19937 generator(79);
    PixelBuffer picture(701, 613);
    picture.FillRandom(generator);
    // The rectangle alone holds 698 * 608 * 3 = 1273152 bytes, so it is still past a megabyte; a
    // much smaller one might no longer be split.
    const Region region{2, 3, 700, 611};
    const int32_t amount = 100;
    ExpectSameBytes(TvByHand(picture, region, 0), Applied("TV", picture, region, &amount), "TV at 100 on 701x613");
}

TEST(TV, ScanLinesLieOnOddRowsOfThePicture) {
    // Grey 100 under a layer of 228 gives 178; under a darkened 45, 35.
    const int32_t sharp = 100;
    PixelBuffer picture(4, 9);
    picture.FillUniform(100, 100, 100);
    // Starting on row 3 tells the two ways of counting apart: stripes counted from the rectangle's
    // top would darken rows 4 and 6 instead of 3 and 5.
    const PixelBuffer striped = Applied("TV", picture, {1, 3, 3, 7}, &sharp);
    for (uint32_t y = 3; y < 7; ++y)
        EXPECT_EQ(PixelOf(striped, 1, y),
                  (std::array<uint8_t, 3>{y % 2 ? uint8_t(35) : uint8_t(178), y % 2 ? uint8_t(35) : uint8_t(178),
                                          y % 2 ? uint8_t(35) : uint8_t(178)}))
            << "row " << y;
    EXPECT_EQ(PixelOf(Applied("TV", picture, {0, 4, 4, 5}, &sharp), 2, 4), (std::array<uint8_t, 3>{178, 178, 178}))
        << "a one-row rectangle on an even row has no scan line";
    EXPECT_EQ(PixelOf(Applied("TV", picture, {0, 5, 4, 6}, &sharp), 2, 5), (std::array<uint8_t, 3>{35, 35, 35}))
        << "a one-row rectangle on an odd row is one scan line";
}

TEST(Flare, LayerIsLiftedByAmountAndItsContrastScaledByATenth) {
    // Amounts below 1 act as 1, giving lift 1 and contrast 0.1.
    struct Case {
        std::optional<int32_t> amount;
        int32_t lift;
        std::optional<float> contrast;  // none: Amount 10 keeps the layer's contrast
    } cases[] = {{std::nullopt, 1, 0.1f}, {0, 1, 0.1f},   {-8, 1, 0.1f},  {1, 1, 0.1f},
                 {10, 10, std::nullopt},  {37, 37, 3.7f}, {50, 50, 5.0f}, {100, 100, 10.0f}};
    ForRandomPictures(42, [&](const PixelBuffer &picture, const Region &region) {
        for (const Case &c : cases)
            ExpectSameBytes(
                FlareByHand(picture, region, c.lift, c.contrast),
                Applied("Flare", picture, region, c.amount ? &*c.amount : nullptr),
                "Flare at " + (c.amount ? std::to_string(*c.amount) : "no setting") + " " + Describe(region));
    });
}

TEST(Flare, UniformPictureGetsTheWorkedValues) {
    // Grey 100: the layer is 100 + Amount, then moved from 128 by Amount/10.
    struct Case {
        // Amount 0 acts as 1: 101 moves to 125, and (100 * 125) >> 7 = 97. Amount 100 gives 200,
        // which contrast 10 drives to the 255 limit, hence 199.
        int32_t amount;
        uint8_t expected;
    } cases[] = {{0, 97}, {1, 97}, {10, 85}, {50, 185}, {100, 199}};
    PixelBuffer picture(6, 5);
    picture.FillUniform(100, 100, 100);
    for (const Case &c : cases)
        EXPECT_EQ(PixelOf(Applied("Flare", picture, WholeRegion(picture), &c.amount), 3, 2),
                  (std::array<uint8_t, 3>{c.expected, c.expected, c.expected}))
            << "Amount " << c.amount;
}

TEST(Energize, ThresholdIsAmountTimesTwoAndAQuarterAtLeastOne) {
    // The product is rounded down: 50 * 2.25 = 112.5 gives 112. The minimum of 1 keeps channels of
    // 0 black; a threshold of 0 would turn the whole layer white.
    struct Case {
        std::optional<int32_t> amount;
        int threshold;
    } cases[] = {{std::nullopt, 1}, {0, 1}, {-20, 1}, {1, 2}, {50, 112}, {100, 225}, {200, 450}};
    ForRandomPictures(43, [&](const PixelBuffer &picture, const Region &region) {
        for (const Case &c : cases)
            ExpectSameBytes(
                EnergizeByHand(picture, region, c.threshold),
                Applied("Energize", picture, region, c.amount ? &*c.amount : nullptr),
                "Energize at " + (c.amount ? std::to_string(*c.amount) : "no setting") + " " + Describe(region));
    });
}

TEST(Energize, UniformPictureShowsTheThreshold) {
    // Blue 1, green 0, red 112: a channel at or above the threshold is
    // overlaid with white, (v * 255) >> 7; one below it with black, 0.
    struct Case {
        // Amount 1 gives threshold 2, just above blue. Amounts 50 and 51 give 112 and 114, either
        // side of the step at red 112, which shows that equality counts as reached.
        int32_t amount;
        std::array<uint8_t, 3> expected;
    } cases[] = {{0, {1, 0, 223}}, {1, {0, 0, 223}}, {49, {0, 0, 223}}, {50, {0, 0, 223}}, {51, {0, 0, 0}}};
    PixelBuffer picture(5, 4);
    picture.FillUniform(1, 0, 112);
    for (const Case &c : cases)
        EXPECT_EQ(PixelOf(Applied("Energize", picture, WholeRegion(picture), &c.amount), 2, 1), c.expected)
            << "Amount " << c.amount;
}
