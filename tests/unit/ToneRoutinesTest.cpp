// SPDX-License-Identifier: GPL-3.0-or-later
// The tone routines: invert, offset and contrast, each pixel by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

using ChannelRule = std::function<int(int)>;
using ToneRoutine = std::function<void(PixelBuffer &, const Region &)>;

// A one-pixel picture whose three channels hold `value`, padding marked.
PixelBuffer OnePixel(uint8_t value) {
    // The row is four bytes long: bytes 0 to 2 are the channels and byte 3 is the padding that the
    // tests check for 0xA5.
    PixelBuffer picture(1, 1);
    picture.FillUniform(value, value, value, 0xA5);
    return picture;
}

int ContrastByHand(int v, float factor) {
    const double t =
        v < 128 ? 128 - (128 - v) * static_cast<double>(factor) : (v - 128) * static_cast<double>(factor) + 128;
    return std::clamp(static_cast<int>(std::trunc(t)), 0, 255);
}

// Applies `routine` to random pictures and rectangles and expects every
// channel inside to follow `rule` and every other byte to stay.
void ExpectRuleOnRandomPictures(const ToneRoutine &routine, const ChannelRule &rule, const std::string &what) {
    // The seed is fixed, so each routine and each setting meets the same pictures and rectangles,
    // and a failure can be repeated.
    std::mt19937 generator(77);
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 4; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            PixelBuffer before = picture;
            const Region region = RandomRegion(generator, width, height);
            routine(picture, region);
            // Checked apart from the full comparison below so that a stray write outside the
            // rectangle is reported as such.
            ExpectOutsideUnchanged(before, picture, region, what);
            PixelBuffer expected = before;
            // The rule reads from the picture before the routine ran and depends on one channel
            // value alone, so the order of the loops makes no difference.
            for (uint32_t x = region.x0; x < region.x1; ++x)
                for (uint32_t y = region.y0; y < region.y1; ++y)
                    for (int channel = 0; channel < 3; ++channel)
                        expected.At(x, y)[channel] = static_cast<uint8_t>(rule(before.At(x, y)[channel]));
            ExpectSameBytes(expected, picture, what + " " + Describe(region));
        }
}

}  // namespace

// The cases land exactly on a limit (10 - 10 = 0), just past it (250 + 10 gives 255) and far past
// it. An offset of 1000 would wrap round if it were narrowed to a byte before the sum is clamped.
TEST(ToneRoutines, OffsetClampsAtBothEnds) {
    struct Case {
        int32_t offset;
        uint8_t value, expected;
    } cases[] = {{10, 250, 255}, {10, 100, 110}, {-10, 5, 0},    {-10, 10, 0},    {0, 77, 77},
                 {255, 0, 255},  {-255, 255, 0}, {1000, 3, 255}, {-1000, 250, 0}, {-100, 180, 80}};
    for (const Case &c : cases) {
        PixelBuffer picture = OnePixel(c.value);
        OffsetRegion(WholeRegionOf(picture), c.offset);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(picture.bytes[channel], c.expected) << c.value << " offset " << c.offset;
        EXPECT_EQ(picture.bytes[3], 0xA5) << "padding";
    }
}

// Factor 1 keeps a value and factor 0 gives 128. At factor 2, 200 goes to 272 and is held at 255,
// and 10 goes to -108 and is held at 0. At factor 0.5, 255 goes to 191.5 and is cut to 191.
TEST(ToneRoutines, ContrastMovesAwayFromOrTowards128) {
    struct Case {
        float factor;
        uint8_t value, expected;
    } cases[] = {{1.0f, 0, 0},     {1.0f, 127, 127}, {1.0f, 255, 255}, {0.0f, 0, 128},   {0.0f, 255, 128},
                 {0.0f, 127, 128}, {2.0f, 200, 255}, {2.0f, 10, 0},    {2.0f, 130, 132}, {2.0f, 128, 128},
                 {0.5f, 127, 127}, {0.5f, 129, 128}, {0.5f, 0, 64},    {0.5f, 255, 191}};
    for (const Case &c : cases) {
        PixelBuffer picture = OnePixel(c.value);
        ContrastRegion(WholeRegionOf(picture), c.factor);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(picture.bytes[channel], c.expected) << c.value << " factor " << c.factor;
        EXPECT_EQ(picture.bytes[3], 0xA5) << "padding";
    }
}

TEST(ToneRoutines, ChangeOnlyTheRectangleAndFollowTheirRule) {
    ExpectRuleOnRandomPictures([](PixelBuffer &p, const Region &r) { InvertRegion(RegionOf(p, r)); },
                               [](int v) { return 255 - v; }, "invert");
    // The ends of this list flatten the picture: -300 takes every value to 0 and 255 takes every
    // value to 255, while 0 has to leave it alone.
    for (int32_t offset : {-300, -37, 0, 1, 90, 255}) {
        ExpectRuleOnRandomPictures([offset](PixelBuffer &p, const Region &r) { OffsetRegion(RegionOf(p, r), offset); },
                                   [offset](int v) { return std::clamp(v + offset, 0, 255); },
                                   "offset " + std::to_string(offset));
    }
    // At 50 only the values 126 to 130 stay off the limits: 126 goes to 128 - 100 = 28 and 130 to
    // 228, but 125 already falls below 0 and 131 passes 255.
    for (float factor : {0.0f, 0.3f, 0.5f, 1.0f, 1.37f, 2.0f, 50.0f}) {
        ExpectRuleOnRandomPictures(
            [factor](PixelBuffer &p, const Region &r) { ContrastRegion(RegionOf(p, r), factor); },
            [factor](int v) { return ContrastByHand(v, factor); }, "contrast " + std::to_string(factor));
    }
}

TEST(ToneRoutines, InvertTwiceRestoresThePicture) {
    std::mt19937 generator(5);
    PixelBuffer picture(13, 11);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    const Region region = RandomRegion(generator, 13, 11);
    // RegionOf is given the pixels, height and stride separately here, so 11 must match the height
    // the picture was made with.
    for (int time = 0; time < 2; ++time) InvertRegion(RegionOf(picture.data(), region, 11, picture.stride));
    ExpectSameBytes(before, picture, "invert twice");
}

TEST(ToneRoutines, EmptyRectangleChangesNothing) {
    // Zero width, top below bottom, both axes reversed, all zero, and zero height. In the second,
    // a height worked out as 2 - 4 in unsigned arithmetic would be huge, so reversed edges must
    // count as empty before any subtraction is used.
    const Region empties[] = {{3, 0, 3, 5}, {0, 4, 5, 2}, {5, 5, 0, 0}, {0, 0, 0, 0}, {2, 3, 4, 3}};
    std::mt19937 generator(9);
    PixelBuffer picture(5, 5);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    // One untouched copy serves all rounds because no call may change a byte; the padding is
    // compared as well.
    for (const Region &r : empties) {
        InvertRegion(RegionOf(picture.data(), r, 5, picture.stride));
        OffsetRegion(RegionOf(picture.data(), r, 5, picture.stride), 40);
        ContrastRegion(RegionOf(picture.data(), r, 5, picture.stride), 2.0f);
        ExpectSameBytes(before, picture, Describe(r));
    }
}
