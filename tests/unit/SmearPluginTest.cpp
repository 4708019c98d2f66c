// SPDX-License-Identifier: GPL-3.0-or-later
// Smear: a running colour walked down each column, through the real loader,
// against a plain version written here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

PixelBuffer Smeared(PixelBuffer picture, const Region &region, const int32_t *setting) {
    ApplyPluginFile(FindProgramPlugin("Smear"), picture,
                    {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
    return picture;
}

// The plain walk: the running colour starts at the picture's top row, is
// carried as an unbounded whole number and only clamped when stored.
PixelBuffer SmearByHand(PixelBuffer before, const Region &region, int32_t amount) {
    const float follow = static_cast<float>(1.0 - std::max(amount, 1) * static_cast<double>(1.0f / 102.0f));
    PixelBuffer after = before;
    for (uint32_t x = region.x0; x < region.x1; ++x) {
        double running[3] = {double(before.At(x, 0)[0]), double(before.At(x, 0)[1]), double(before.At(x, 0)[2])};
        for (uint32_t y = region.y0; y < region.y1; ++y)
            for (int channel = 0; channel < 3; ++channel) {
                running[channel] =
                    std::trunc(running[channel] + (before.At(x, y)[channel] - running[channel]) * follow);
                after.At(x, y)[channel] = static_cast<uint8_t>(std::clamp(running[channel], 0.0, 255.0));
            }
    }
    return after;
}

// A one-pixel-wide column, top to bottom, the same value in all channels.
PixelBuffer Column(const std::vector<uint8_t> &values) {
    PixelBuffer column(1, static_cast<int32_t>(values.size()));
    column.FillUniform(0, 0, 0);
    for (size_t y = 0; y < values.size(); ++y) std::fill_n(column.At(0, y), 3, values[y]);
    return column;
}

std::vector<uint8_t> BlueOf(PixelBuffer column) {
    std::vector<uint8_t> values;
    for (int32_t y = 0; y < column.height; ++y) values.push_back(column.At(0, y)[0]);
    return values;
}

}  // namespace

TEST(Smear, MatchesThePlainWalkOnRandomPicturesAndRectangles) {
    std::mt19937 generator(31);
    const int32_t amounts[] = {0, -3, 1, 26, 50, 51, 77, 100, 101, 102, 150, 300};
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 3; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region region = RandomRegion(generator, width, height);
            for (int32_t amount : amounts)
                ExpectSameBytes(SmearByHand(picture, region, amount), Smeared(picture, region, &amount),
                                "Smear at " + std::to_string(amount) + " " + Describe(region));
            ExpectSameBytes(SmearByHand(picture, region, 0), Smeared(picture, region, nullptr),
                            "Smear without setting " + Describe(region));
        }
}

TEST(Smear, TruncationMakesTheRunningColourLag) {
    struct Case {
        int32_t amount;
        std::vector<uint8_t> column, expected;
    } cases[] = {
        {50, {0, 255, 255, 255, 255, 255, 255, 255, 255, 255}, {0, 129, 193, 224, 239, 247, 251, 253, 254, 254}},
        // follow formed in double and rounded once is just below 0.5 here;
        // rounding the product first would give exactly 0.5 and a 1.
        {51, {0, 2, 2}, {0, 0, 0}},
        {100, {0, 255, 255}, {0, 4, 8}},
        {1, {0, 100, 100}, {0, 99, 99}},
    };
    for (const Case &c : cases) {
        PixelBuffer column = Column(c.column);
        EXPECT_EQ(BlueOf(Smeared(column, WholeRegion(column), &c.amount)), c.expected) << "Amount " << c.amount;
    }
}

TEST(Smear, RunningColourStartsAtThePicturesTopRow) {
    const int32_t fifty = 50;
    PixelBuffer column = Column({0, 255, 255, 255, 255, 255});
    // Started at the rectangle's own first row it would give 255 there.
    EXPECT_EQ(BlueOf(Smeared(column, {0, 3, 1, 6}, &fifty)), (std::vector<uint8_t>{0, 255, 255, 129, 193, 224}));
}

TEST(Smear, NoSettingOrAmountBelowOneActsAsAmountOne) {
    std::mt19937 generator(32);
    PixelBuffer picture(9, 8);
    picture.FillRandom(generator);
    const Region region{1, 2, 8, 7};
    const int32_t one = 1;
    const PixelBuffer expected = Smeared(picture, region, &one);
    for (int32_t amount : {0, -1, std::numeric_limits<int32_t>::min()})
        ExpectSameBytes(expected, Smeared(picture, region, &amount), "Smear at " + std::to_string(amount));
    ExpectSameBytes(expected, Smeared(picture, region, nullptr), "Smear without setting");
}

TEST(Smear, HugeAmountsStayWithinTheChannelRange) {
    // Above Amount 102 the running colour moves away from the picture and
    // grows without bound; the stored pixels must still be its clamp.
    std::mt19937 generator(33);
    PixelBuffer picture(3, 40);
    picture.FillRandom(generator);
    for (int32_t amount : {1000, std::numeric_limits<int32_t>::max()})
        ExpectSameBytes(SmearByHand(picture, WholeRegion(picture), amount),
                        Smeared(picture, WholeRegion(picture), &amount), "Smear at " + std::to_string(amount));
}
