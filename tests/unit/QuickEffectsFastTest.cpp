// SPDX-License-Identifier: GPL-3.0-or-later
// The fast quick effects against their plain forms: byte-identical on
// random pictures of awkward sizes and random rectangles, padding and the
// pixels outside the rectangle included, and on every colour.
#include <gtest/gtest.h>

#include <string>

#include "ExactLuminance.h"
#include "GreyLevel.h"
#include "PluginHarness.h"
#include "QuickEffects.h"
#include "RegionChecks.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

// Both functions of a pair are given copies of one picture, so the plain form serves as the
// reference; the name goes only into failure messages.
struct EffectPair {
    const char *name;
    QuickEffect fast, plain;
};

// The order matters: tests below pick kEffects[0] for enhance and kEffects[1] for age by index, so
// a new entry belongs at the end.
const EffectPair kEffects[] = {
    {"EnhanceRegion", EnhanceRegion, EnhanceRegionPlain},
    {"AgeRegion", AgeRegion, AgeRegionPlain},
    {"DarkenRegion", DarkenRegion, DarkenRegionPlain},
    {"BrightenRegion", BrightenRegion, BrightenRegionPlain},
};

// The copy must be taken before either form runs, since both write in place. On return `picture`
// holds the fast form's result, so a second call on the same buffer starts from treated pixels.
void ExpectSameAsPlain(const EffectPair &effect, PixelBuffer &picture, const Region &region) {
    PixelBuffer expected = picture;
    effect.plain(RegionOf(expected, region));
    effect.fast(RegionOf(picture, region));
    ExpectSameBytes(expected, picture,
                    std::string(effect.name) + " on " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " " + Describe(region));
}

// A picture of the colours blue = `blue`, green = x, red = y.
PixelBuffer EveryGreenAndRed(uint8_t blue) {
    // With 256 columns and 256 rows each pair of green and red occurs exactly once, and the casts
    // to a byte below lose nothing.
    PixelBuffer picture(256, 256);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            picture.At(x, y)[0] = blue;
            picture.At(x, y)[1] = static_cast<uint8_t>(x);
            picture.At(x, y)[2] = static_cast<uint8_t>(y);
        }
    return picture;
}

class QuickEffectsFast : public EveryVectorLevel {};

INSTANTIATE_EVERY_VECTOR_LEVEL(QuickEffectsFast);

}  // namespace

TEST(ExactLuminance, EqualsTheDoubleSumForEveryColour) {
    for (uint32_t blue = 0; blue < 256; ++blue)
        for (uint32_t green = 0; green < 256; ++green)
            for (uint32_t red = 0; red < 256; ++red) {
                const uint8_t pixel[3] = {static_cast<uint8_t>(blue), static_cast<uint8_t>(green),
                                          static_cast<uint8_t>(red)};
                // The loops visit 256 x 256 x 256 = 16,777,216 colours, so the assertion stops at
                // the first mismatch instead of printing a line for every wrong one.
                ASSERT_EQ(ExactLuminanceOf(pixel), static_cast<uint32_t>(GreyLevelOf(pixel)))
                    << blue << "," << green << "," << red;
            }
}

TEST_P(QuickEffectsFast, MatchPlainOnRandomPicturesAndRectangles) {
    // A fixed seed gives the same pictures and rectangles on every run, so a failure can be
    // repeated.
    std::mt19937 generator(131);
    auto sizes = AwkwardSizes();
    // The added widths 37 and 101 both leave 5 pixels after whole groups of eight, 64 leaves none,
    // and the last two sizes are a single column and a single row.
    sizes.insert(sizes.end(), {{37, 3}, {64, 5}, {101, 7}, {1, 40}, {40, 1}});
    for (const EffectPair &effect : kEffects)
        for (const auto &[width, height] : sizes)
            for (int attempt = 0; attempt < 4; ++attempt) {
                PixelBuffer picture(width, height);
                picture.FillRandom(generator);
                // The first attempt takes the whole picture, the other three a random rectangle
                // within the same size.
                const Region region = attempt == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height);
                ExpectSameAsPlain(effect, picture, region);
                // A failure inside the helper does not end this test by itself; without this check
                // one fault would be reported again for the remaining sizes.
                if (::testing::Test::HasFailure()) return;
            }
}

TEST_P(QuickEffectsFast, AgeMatchesPlainOnEveryColour) {
    // Age shows every luminance the eight-at-a-time form computes.
    for (uint32_t blue = 0; blue < 256; ++blue) {
        // The effect overwrites its input, so each blue needs a newly built picture; 256 pictures
        // of 65,536 pixels cover every colour.
        PixelBuffer picture = EveryGreenAndRed(static_cast<uint8_t>(blue));
        ExpectSameAsPlain(kEffects[1], picture, WholeRegion(picture));
        if (::testing::Test::HasFailure()) return;
    }
}

TEST_P(QuickEffectsFast, MatchPlainOnEveryGreenAndRed) {
    // Enhance is measured on each whole picture, so its levels differ from
    // one blue to the next.
    for (const EffectPair &effect : kEffects)
        for (uint32_t blue : {0, 1, 77, 128, 254, 255}) {
            PixelBuffer picture = EveryGreenAndRed(static_cast<uint8_t>(blue));
            ExpectSameAsPlain(effect, picture, WholeRegion(picture));
            if (::testing::Test::HasFailure()) return;
        }
}

TEST_P(QuickEffectsFast, EnhanceMatchesPlainForDarkBrightAndMiddleTonePictures) {
    // Uniform pictures put every pixel into one of the three classes (and
    // the empty classes take a count of 1), grey ramps give partial levels.
    std::mt19937 generator(132);
    for (int level : {0, 10, 59, 60, 61, 100, 140, 141, 142, 200, 255}) {
        PixelBuffer uniform(23, 9);
        uniform.FillUniform(static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level));
        ExpectSameAsPlain(kEffects[0], uniform, WholeRegion(uniform));
        // This call works on the result of the one above: a uniform 200, for example, has already
        // become 222, so the rectangle is measured at another level than the one in the list.
        ExpectSameAsPlain(kEffects[0], uniform, RandomRegion(generator, 23, 9));
    }
}

TEST_P(QuickEffectsFast, MatchPlainOnAPictureLargeEnoughForTwoThreads) {
    std::mt19937 generator(133);
    for (const EffectPair &effect : kEffects) {
        // 701 x 613 makes 429,713 pixels, and the odd width keeps the rows from dividing evenly
        // into groups.
        PixelBuffer picture(701, 613);
        picture.FillRandom(generator);
        ExpectSameAsPlain(effect, picture, WholeRegion(picture));
        // The rectangle leaves 3 columns free on the left, 1 on the right, 1 row at the top and 2
        // at the bottom, so a write past any side shows up as a differing byte.
        ExpectSameAsPlain(effect, picture, Region{3, 1, 700, 611});
    }
}

TEST_P(QuickEffectsFast, EmptyRectanglesChangeNothing) {
    std::mt19937 generator(134);
    for (const EffectPair &effect : kEffects)
        for (const Region &region : {Region{3, 0, 3, 5}, Region{0, 2, 7, 2}, Region{0, 0, 0, 0}}) {
            PixelBuffer picture(7, 5);
            picture.FillRandom(generator);
            const PixelBuffer before = picture;
            // Only the fast form runs here, and it is held against the untouched copy. The three
            // rectangles have no width, no height and neither.
            effect.fast(RegionOf(picture, region));
            ExpectSameBytes(before, picture, std::string(effect.name) + " " + Describe(region));
        }
}
