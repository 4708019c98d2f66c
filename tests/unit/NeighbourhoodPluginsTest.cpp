// SPDX-License-Identifier: GPL-3.0-or-later
// Sharpen, Refine and Antialias: each channel compared with the mean of its
// neighbours inside the rectangle, through the real loader, against a plain
// version written here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// New value of a channel from its own value and its neighbour mean.
using ChannelRule = std::function<int(int own, int mean)>;

// Takes the picture by value and returns the changed copy, so callers can compare the result with
// their own untouched picture. A null setting is passed with a count of 0, which is how the tests
// run a plug-in without an amount.
PixelBuffer Applied(const std::string &name, PixelBuffer picture, const Region &region, const int32_t *setting) {
    ApplyPluginFile(FindProgramPlugin(name), picture,
                    {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
    return picture;
}

// One pass of a neighbourhood rule, written plainly: every neighbour read
// from the picture as it was, the mean truncated, lone pixels left alone.
PixelBuffer NeighbourhoodPass(PixelBuffer before, const Region &region, const ChannelRule &rule) {
    // Results go to a second picture. Writing into the one being read would let a pixel see
    // neighbours that this pass had already changed.
    PixelBuffer after = before;
    for (uint32_t x = region.x0; x < region.x1; ++x)
        for (uint32_t y = region.y0; y < region.y1; ++y) {
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    // Signed 64-bit coordinates let column or row 0 step to -1 and fail the range
                    // check; in uint32_t it would wrap to a huge value.
                    const int64_t nx = int64_t(x) + dx, ny = int64_t(y) + dy;
                    // The rectangle's edge limits the neighbours, even where the picture goes on.
                    // In a rectangle at least two pixels each way a corner averages 3, an edge
                    // pixel 5 and an inner one 8.
                    if ((dx == 0 && dy == 0) || nx < region.x0 || nx >= region.x1 || ny < region.y0 || ny >= region.y1)
                        continue;
                    for (int channel = 0; channel < 3; ++channel) sum[channel] += before.At(nx, ny)[channel];
                    ++count;
                }
            // A one-pixel rectangle has no neighbours to average; skipping it avoids a division by
            // zero and keeps the copied value.
            if (count == 0) continue;
            // Clamping comes before the cast, which would otherwise wrap: a rule giving 300 would
            // be stored as 44 instead of 255.
            for (int channel = 0; channel < 3; ++channel)
                after.At(x, y)[channel] =
                    static_cast<uint8_t>(std::clamp(rule(before.At(x, y)[channel], sum[channel] / count), 0, 255));
        }
    return after;
}

// Moves the channel as far from the mean as it already was. Results run from -255 to 510, so this
// relies on the clamp in NeighbourhoodPass.
int SharpenRule(int own, int mean) { return 2 * own - mean; }

int RefineRule(int own, int mean) {
    if (std::abs(own - mean) >= 10) return own;
    // Goes seven eighths of the way to the mean and drops the fraction: 100 among 109 gives
    // 107.875, stored as 107.
    return static_cast<int>(std::trunc(own + (mean - own) * 0.875));
}

// The comparison is strict, so a difference equal to the threshold changes nothing. At threshold
// 30, 10 among 40 stays, while 10 among 41 gives 25.5 and becomes 25.
ChannelRule AntialiasRule(int threshold) {
    return [threshold](int own, int mean) {
        return std::abs(own - mean) > threshold ? static_cast<int>(std::trunc(own + (mean - own) * 0.5)) : own;
    };
}

// A 3 x 3 picture: the centre holds `centre` (blue, green, red), every
// other pixel `around`.
PixelBuffer CentreAmong(std::array<uint8_t, 3> centre, std::array<uint8_t, 3> around) {
    // With the whole picture as rectangle, the centre has all eight neighbours and their mean is
    // exactly `around`, free of truncation.
    PixelBuffer picture(3, 3);
    picture.FillUniform(around[0], around[1], around[2]);
    std::copy(centre.begin(), centre.end(), picture.At(1, 1));
    return picture;
}

// Returns the centre pixel only. The outer pixels may change too, since the rectangle covers the
// whole picture.
std::array<uint8_t, 3> CentreAfter(const std::string &name, PixelBuffer picture, const int32_t *setting) {
    picture = Applied(name, picture, WholeRegion(picture), setting);
    return {picture.At(1, 1)[0], picture.At(1, 1)[1], picture.At(1, 1)[2]};
}

// Random pictures of awkward sizes and random rectangles; `narrow` keeps
// the values within a few levels so that Refine has work to do.
template <typename Check>
void ForRandomPictures(uint32_t start, bool narrow, const Check &check) {
    // The fixed start value gives the same pictures and rectangles in each run, so a failure can
    // be repeated.
    std::mt19937 generator(start);
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 3; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            // Values fall in 120 to 143, so differences reach 23 at most and lie on both sides of
            // Refine's limit of 10.
            if (narrow)
                for (uint8_t &byte : picture.bytes) byte = static_cast<uint8_t>(120 + byte % 24);
            // The first round covers the whole picture, the other two a random rectangle.
            const Region region = round == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height);
            check(picture, region);
        }
}

}  // namespace

TEST(Sharpen, MatchesThePlainVersionOnRandomPicturesAndRectangles) {
    ForRandomPictures(21, false, [](const PixelBuffer &picture, const Region &region) {
        ExpectSameBytes(NeighbourhoodPass(picture, region, SharpenRule), Applied("Sharpen", picture, region, nullptr),
                        "Sharpen " + Describe(region));
    });
}

TEST(Sharpen, PushesAwayFromTheMeanAndClamps) {
    const std::string sharpen = "Sharpen";
    // Blue gives 2 * 200 - 100 = 300 and is clamped to 255; green lands exactly on 0 and red on
    // 140.
    EXPECT_EQ(CentreAfter(sharpen, CentreAmong({200, 50, 120}, {100, 100, 100}), nullptr),
              (std::array<uint8_t, 3>{255, 0, 140}));
    // A corner has three neighbours and the mean truncates: 1, 1, 2 give 1
    // and 1, 2, 2 give 1 as well, not the rounded 2.
    PixelBuffer corner(2, 2);
    corner.FillUniform(5, 5, 5);
    corner.At(1, 0)[0] = 1, corner.At(0, 1)[0] = 1, corner.At(1, 1)[0] = 2;
    corner.At(1, 0)[1] = 1, corner.At(0, 1)[1] = 2, corner.At(1, 1)[1] = 2;
    // The corner holds 5, so a mean of 1 gives 2 * 5 - 1 = 9 in the first two channels; a mean
    // rounded to 2 would give 8. The third channel equals its mean and stays 5.
    corner = Applied(sharpen, corner, WholeRegion(corner), nullptr);
    EXPECT_EQ(corner.At(0, 0)[0], 9);
    EXPECT_EQ(corner.At(0, 0)[1], 9);
    EXPECT_EQ(corner.At(0, 0)[2], 5);
}

TEST(Sharpen, UniformPictureAndLonePixelStayUnchanged) {
    PixelBuffer uniform(5, 4);
    uniform.FillUniform(30, 140, 250);
    ExpectSameBytes(uniform, Applied("Sharpen", uniform, WholeRegion(uniform), nullptr), "uniform picture");
    std::mt19937 generator(4);
    PixelBuffer picture(4, 4);
    picture.FillRandom(generator);
    // The pixel at (2, 1) has neighbours in the picture but none in the rectangle, so it must keep
    // its value.
    ExpectSameBytes(picture, Applied("Sharpen", picture, {2, 1, 3, 2}, nullptr), "one-pixel rectangle");
}

TEST(Refine, OnePassMatchesThePlainVersionAndPassesFollowTheAmount) {
    struct Case {
        int32_t amount;
        // The expected passes are the amount divided by 5, fraction dropped: 9 gives 1 and 23
        // gives 4.
        int passes;
    } cases[] = {{5, 1}, {9, 1}, {10, 2}, {23, 4}, {100, 20}};
    ForRandomPictures(22, true, [&](const PixelBuffer &picture, const Region &region) {
        for (const Case &c : cases) {
            PixelBuffer expected = picture;
            // Each pass starts from the full result of the one before, so the order within a pass
            // does not matter but the number of passes does.
            for (int pass = 0; pass < c.passes; ++pass) expected = NeighbourhoodPass(expected, region, RefineRule);
            ExpectSameBytes(expected, Applied("Refine", picture, region, &c.amount),
                            "Refine at " + std::to_string(c.amount) + " " + Describe(region));
        }
    });
}

TEST(Refine, BelowAmountFiveNothingChanges) {
    ForRandomPictures(23, true, [](const PixelBuffer &picture, const Region &region) {
        // Amounts from 0 to 4 make less than one pass, and negative ones must not count as passes
        // either.
        for (int32_t amount : {0, 1, 4, -5, -100})
            ExpectSameBytes(picture, Applied("Refine", picture, region, &amount),
                            "Refine at " + std::to_string(amount));
        ExpectSameBytes(picture, Applied("Refine", picture, region, nullptr), "Refine without setting");
    });
}

TEST(Refine, SmoothsOnlyChannelsWithinTenLevelsOfTheMean) {
    // Amount 5 means a single pass; with more, the centre would move again and the expected values
    // below would not hold.
    const int32_t five = 5;
    struct Case {
        uint8_t own, mean, expected;
    } cases[] = {{100, 109, 107}, {109, 100, 101}, {100, 110, 100}, {110, 100, 110}, {100, 91, 92}, {50, 50, 50}};
    for (const Case &c : cases) {
        // The same case in one channel, the others far from their mean, so
        // each channel is judged by itself.
        for (int channel = 0; channel < 3; ++channel) {
            // The other channels differ from their mean by at least 200, so they must stay put
            // while the tested one may move.
            std::array<uint8_t, 3> centre{0, 255, 0}, around{200, 0, 200};
            centre[channel] = c.own, around[channel] = c.mean;
            const auto result = CentreAfter("Refine", CentreAmong(centre, around), &five);
            for (int other = 0; other < 3; ++other)
                EXPECT_EQ(result[other], other == channel ? c.expected : centre[other])
                    << int(c.own) << " among " << int(c.mean) << ", channel " << channel;
        }
    }
}

TEST(Antialias, MatchesThePlainVersionForEveryThreshold) {
    // The threshold is 255 less the amount times 2.25, truncated and at least 1: 50 gives 112 and
    // so 143, 77 gives 173 and so 82. Zero and negative amounts all end at 254.
    struct Case {
        int32_t amount;
        int threshold;
    } cases[] = {{0, 254}, {-7, 254}, {1, 253}, {50, 143}, {77, 82}, {100, 30}};
    ForRandomPictures(24, false, [&](const PixelBuffer &picture, const Region &region) {
        for (const Case &c : cases)
            ExpectSameBytes(NeighbourhoodPass(picture, region, AntialiasRule(c.threshold)),
                            Applied("Antialias", picture, region, &c.amount),
                            "Antialias at " + std::to_string(c.amount) + " " + Describe(region));
        // No setting behaves as amount 0, where only a difference of 255 counts as an outlier.
        ExpectSameBytes(NeighbourhoodPass(picture, region, AntialiasRule(254)),
                        Applied("Antialias", picture, region, nullptr), "Antialias without setting");
    });
}

TEST(Antialias, MovesOnlyOutliersHalfwayAndTruncates) {
    struct Case {
        int32_t amount;
        uint8_t own, mean, expected;
    } cases[] = {{0, 0, 255, 127},   {0, 255, 0, 127},     {0, 1, 255, 1},      {100, 10, 41, 25},
                 {100, 41, 10, 25},  {100, 10, 40, 10},    {50, 0, 144, 72},    {50, 0, 143, 0},
                 {100, 200, 0, 100}, {100, 255, 225, 255}, {100, 255, 224, 239}};
    // The cases sit on both sides of each threshold: at amount 50 a difference of 144 moves and
    // 143 does not; at 100, 255 among 224 becomes 239 but among 225 stays.
    for (const Case &c : cases) {
        const auto result =
            CentreAfter("Antialias", CentreAmong({c.own, c.own, c.own}, {c.mean, c.mean, c.mean}), &c.amount);
        EXPECT_EQ(result, (std::array<uint8_t, 3>{c.expected, c.expected, c.expected}))
            << int(c.own) << " among " << int(c.mean) << " at Amount " << c.amount;
    }
}

TEST(Antialias, LonePixelStaysUnchanged) {
    const int32_t amount = 100;
    PixelBuffer picture(3, 3);
    picture.FillUniform(0, 0, 0);
    // Red differs from the black around it by 255, far above the threshold of 30 at amount 100. It
    // would drop to 127 if pixels outside the rectangle were counted as neighbours.
    picture.At(1, 1)[2] = 255;
    ExpectSameBytes(picture, Applied("Antialias", picture, {1, 1, 2, 2}, &amount), "one-pixel rectangle");
}
