// SPDX-License-Identifier: GPL-3.0-or-later
// The blend routines: overlay, linear mix, the byte lift and the glow step.
#include <gtest/gtest.h>

#include <cmath>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// The pictures drawn depend on the state of the caller's generator, so adding, removing or moving
// a call changes the later pictures and rectangles of that test. The fixed seeds make a failure
// repeat.
PixelBuffer RandomPicture(std::mt19937 &generator, int32_t width, int32_t height) {
    PixelBuffer picture(width, height);
    picture.FillRandom(generator);
    return picture;
}

// Expects each channel inside the rectangle to be rule(picture, other) and
// every other byte to stay as it was.
template <typename Rule>
void ExpectChannelRule(PixelBuffer before, PixelBuffer other, const PixelBuffer &after, const Region &r, Rule rule,
                       const std::string &what) {
    ExpectOutsideUnchanged(before, after, r, what);
    // Starting from a full copy means the comparison at the end also covers the bytes no rule
    // touches, not just the three channels inside the rectangle.
    PixelBuffer expected = before;
    // The cast to a byte would wrap a result outside 0..255 without notice, so a rule has to keep
    // to that range itself, as BlendByHand does with its clamp.
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                expected.At(x, y)[channel] =
                    static_cast<uint8_t>(rule(before.At(x, y)[channel], other.At(x, y)[channel]));
    ExpectSameBytes(expected, after, what + " " + Describe(r));
}

// The step is taken in double with the factor's single-precision value, then cut towards zero,
// then clamped. 3 towards 0 by 0.5 is 1.5 and gives 1; 100 towards 200 by 2 is 300 and gives 255.
// Clamping has to come before the caller's cast to a byte.
int BlendByHand(int p, int o, float factor) {
    return std::clamp(static_cast<int>(std::trunc(p + (o - p) * static_cast<double>(factor))), 0, 255);
}

// A blur pass that cannot get its memory.
bool FailingBlur(const PixelRegion &) { return false; }

}  // namespace

// The numbers fit a * b >> 7 for a below 128, and 255 - ((255 - a) * (255 - b) >> 7) from 128 on.
// 50 over 200 is 10000 >> 7 = 78; 200 over 50 is 255 - (55 * 205 >> 7) = 255 - 88 = 167. The first
// argument picks the branch, so swapping the two changes the result.
TEST(BlendRoutines, OverlayChannelValues) {
    struct Case {
        int32_t a, b, expected;
    } cases[] = {{0, 128, 0},     {50, 128, 50},   {127, 128, 127}, {128, 128, 129}, {200, 128, 201},
                 {255, 128, 255}, {127, 255, 253}, {128, 255, 255}, {128, 0, 2},     {127, 0, 0},
                 {200, 50, 167},  {50, 200, 78},   {0, 255, 0},     {255, 0, 255},   {100, 100, 78}};
    for (const Case &c : cases) EXPECT_EQ(OverlayChannel(c.a, c.b), c.expected) << c.a << " over " << c.b;
}

TEST(BlendRoutines, OverlayChannelKeepsBlackAndWhiteAndStaysInRange) {
    for (int32_t b = 0; b < 256; ++b) {
        EXPECT_EQ(OverlayChannel(0, b), 0) << b;
        EXPECT_EQ(OverlayChannel(255, b), 255) << b;
        for (int32_t a = 0; a < 256; ++a) {
            const int32_t value = OverlayChannel(a, b);
            // The two halves have different limits: the dark one peaks at 127 * 255 >> 7 = 253,
            // and the light one starts at 255 - (127 * 255 >> 7) = 2.
            ASSERT_TRUE(a < 128 ? value >= 0 && value <= 253 : value >= 2 && value <= 255) << a << " over " << b;
        }
    }
}

// Factors outside 0..1 go past the other picture or away from it: -1 takes 100, with 50 as the
// other value, to 150. 255 towards 254 by a half is 254.5 and must give 254, so halves are cut,
// not rounded.
TEST(BlendRoutines, BlendRegionsValues) {
    struct Case {
        float factor;
        uint8_t p, o, expected;
    } cases[] = {{0.5f, 3, 0, 1},     {0.5f, 0, 3, 1},      {2.0f, 100, 200, 255}, {2.0f, 100, 0, 0},
                 {0.0f, 77, 200, 77}, {1.0f, 77, 200, 200}, {-1.0f, 100, 50, 150}, {0.5f, 255, 254, 254}};
    for (const Case &c : cases) {
        PixelBuffer picture(1, 1), other(1, 1);
        // The two pictures carry different fourth bytes, so the check after the blend would notice
        // one copied or mixed in from the other picture.
        picture.FillUniform(c.p, c.p, c.p, 0xA5);
        other.FillUniform(c.o, c.o, c.o, 0x5A);
        BlendRegions(WholeRegionOf(picture), other.data(), c.factor);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(picture.bytes[channel], c.expected) << int(c.p) << " towards " << int(c.o) << " by " << c.factor;
        EXPECT_EQ(picture.bytes[3], 0xA5);
    }
}

TEST(BlendRoutines, RegionsFollowTheChannelRulesOnlyInsideTheRectangle) {
    std::mt19937 generator(17);
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 3; ++round) {
            PixelBuffer picture = RandomPicture(generator, width, height);
            const PixelBuffer other = RandomPicture(generator, width, height);
            // The routines write into the picture itself, so the rule needs this copy to read the
            // old values from.
            const PixelBuffer before = picture;
            const Region r = RandomRegion(generator, width, height);
            // The second picture is passed as a bare pointer without a size or stride, so it must
            // have the same layout as the first; the equal width and height see to that.
            OverlayRegions(RegionOf(picture.data(), r, height, picture.stride), other.bytes.data());
            ExpectChannelRule(before, other, picture, r, OverlayChannel, "overlay");
            for (float factor : {0.0f, 0.5f, 0.3f, 1.0f, 2.0f, -0.7f}) {
                // Each factor starts again from the original; without this the blends would pile
                // up on the overlay and on each other.
                picture = before;
                BlendRegions(RegionOf(picture.data(), r, height, picture.stride), other.bytes.data(), factor);
                ExpectChannelRule(
                    before, other, picture, r, [factor](int p, int o) { return BlendByHand(p, o, factor); },
                    "blend " + std::to_string(factor));
            }
        }
}

// 235 + 20 reaches 255 exactly and 254 + 1 does too, while 100 + 300 shows that the lift itself
// may be larger than a byte. A plain byte addition would wrap 400 to 144.
TEST(BlendRoutines, LiftStopsAt255) {
    struct Case {
        uint8_t value;
        int32_t lift;
        uint8_t expected;
    } cases[] = {{0, 20, 20},   {234, 20, 254}, {235, 20, 255}, {255, 0, 255}, {100, 0, 100},
                 {253, 1, 254}, {254, 1, 255},  {0, 254, 254},  {1, 254, 255}, {100, 300, 255}};
    for (const Case &c : cases) {
        uint8_t byte = c.value;
        LiftBytes(&byte, 1, c.lift);
        EXPECT_EQ(byte, c.expected) << int(c.value) << " + " << c.lift;
    }
}

TEST(BlendRoutines, GlowMatchesBlurLiftAndOverlayInBothForms) {
    std::mt19937 generator(23);
    for (BlurPass blur : {&NeighbourBlur, &NeighbourBlurInPlace})
        for (int32_t lift : {0, 1, 60, 254})
            for (const auto &[width, height] : AwkwardSizes()) {
                PixelBuffer picture = RandomPicture(generator, width, height);
                const PixelBuffer before = picture;
                const Region r = RandomRegion(generator, width, height);
                // The expected layer is a copy, blurred twice inside the rectangle, because the
                // overlay needs the unblurred picture as its first value.
                PixelBuffer layer = picture;
                for (int pass = 0; pass < 2; ++pass) blur(RegionOf(layer.data(), r, height, layer.stride));
                // This lifts the whole layer, also outside the rectangle. That does no harm, since
                // ExpectChannelRule reads the layer only inside it.
                for (uint8_t &byte : layer.bytes) byte = static_cast<uint8_t>(std::min(255, byte + lift));
                ASSERT_TRUE(GlowOverlayRegion(RegionOf(picture.data(), r, height, picture.stride), lift, blur));
                ExpectChannelRule(before, layer, picture, r, OverlayChannel, "glow lift " + std::to_string(lift));
            }
}

// From a lift of 255 on even a 0 in the layer becomes 255, so the blur no longer matters and both
// passes must give the same picture. The test above stops at 254, where a 0 is still one short of
// white.
TEST(BlendRoutines, GlowWithFullLiftOverlaysWhite) {
    std::mt19937 generator(29);
    for (int32_t lift : {255, 256, 1000})
        for (BlurPass blur : {&NeighbourBlur, &NeighbourBlurInPlace}) {
            PixelBuffer picture = RandomPicture(generator, 13, 11);
            const PixelBuffer before = picture;
            ASSERT_TRUE(GlowOverlayRegion(WholeRegionOf(picture), lift, blur));
            PixelBuffer white(13, 11);
            white.FillUniform(255, 255, 255);
            // The second argument is ignored because the layer is white throughout. 128 and up
            // become 255, and 100 becomes 25500 >> 7 = 199.
            ExpectChannelRule(
                before, white, picture, WholeRegion(picture),
                [](int a, int) { return a >= 128 ? 255 : (a * 255) >> 7; }, "lift " + std::to_string(lift));
        }
}

// A failed blur must be reported by the return value, and the picture must not be left half
// changed: the comparison covers all its bytes, not only the channels.
TEST(BlendRoutines, GlowLeavesThePictureWhenItsBlurFails) {
    std::mt19937 generator(31);
    PixelBuffer picture = RandomPicture(generator, 9, 7);
    const PixelBuffer before = picture;
    EXPECT_FALSE(GlowOverlayRegion(WholeRegionOf(picture), 30, &FailingBlur));
    ExpectSameBytes(before, picture, "failed glow");
}
