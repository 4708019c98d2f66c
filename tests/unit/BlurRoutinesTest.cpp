// SPDX-License-Identifier: GPL-3.0-or-later
// The neighbour blurs, checked against hand-worked numbers and against a
// plain version written here from the description of the mix.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

using Colour = std::array<int, 3>;

// The picture as a grid of colours, grid[y][x], y counted from the top.
using Grid = std::vector<std::vector<Colour>>;

// Channels are kept as int, so the plain version can subtract neighbours without byte arithmetic
// getting in the way.
Grid GridOf(PixelBuffer &picture) {
    Grid grid(picture.height, std::vector<Colour>(picture.width));
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            for (int channel = 0; channel < 3; ++channel) grid[y][x][channel] = picture.At(x, y)[channel];
    return grid;
}

// c moved towards n by the single-precision 0.2, in double, rounded down
// (the result never goes below zero, so that is truncation).
int Mix(int c, int n) { return static_cast<int>(std::floor(c + (n - c) * static_cast<double>(0.2f))); }

// One blur pass over the rectangle written out plainly. Neighbours come
// from `source`; in place, source is the grid being written, so the pixels
// above and to the left are already blurred when read.
void BlurByHand(PixelBuffer &picture, const Region &r, bool inPlace) {
    // The reference below decides between the two forms: bound to this grid, later pixels see
    // earlier results; bound to the const copy, they see only old values.
    Grid result = GridOf(picture);
    const Grid untouched = result;
    const Grid &source = inPlace ? result : untouched;
    // The outer loop runs over columns. For the in-place form this is part of the result: when a
    // pixel is reached, the whole column to its left and the pixels above it are done, while those
    // below and to the right are still old.
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            Colour c = source[y][x];
            for (int channel = 0; channel < 3; ++channel) {
                // Each mix starts from the rounded result of the one before, so the order above,
                // below, right, left counts. For a middle 100 between 0 and 200, mixing the 0
                // first gives 79 and then 103, while mixing the 200 first gives 120 and then 95. A
                // neighbour outside the rectangle is skipped, not replaced by an edge value.
                if (y > r.y0) c[channel] = Mix(c[channel], source[y - 1][x][channel]);
                if (y + 1 < r.y1) c[channel] = Mix(c[channel], source[y + 1][x][channel]);
                if (x + 1 < r.x1) c[channel] = Mix(c[channel], source[y][x + 1][channel]);
                if (x > r.x0) c[channel] = Mix(c[channel], source[y][x - 1][channel]);
            }
            // Stored only after all three channels are done; in place, this is the value the next
            // pixels read.
            result[y][x] = c;
        }
    // Only channels inside the rectangle are written back, so the rest of the buffer keeps its
    // bytes.
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                picture.At(x, y)[channel] = static_cast<uint8_t>(result[y][x][channel]);
}

// A blur that reports failure is recorded here, but it ends only this helper, not the test that
// called it. The helper returns nothing because ASSERT_TRUE requires it.
void Blur(PixelBuffer &picture, const Region &r, bool inPlace) {
    if (inPlace)
        ASSERT_TRUE(NeighbourBlurInPlace(RegionOf(picture, r)));
    else
        ASSERT_TRUE(NeighbourBlur(RegionOf(picture, r)));
}

const char *NameOf(bool inPlace) { return inPlace ? "NeighbourBlurInPlace" : "NeighbourBlur"; }

// A picture of grey pixels given row by row from the top.
PixelBuffer GreyPicture(int32_t width, const std::vector<int> &values) {
    // The height follows from the number of values, which should be a multiple of the width, as a
    // remainder would be cut off. With a width of 3, value 4 lands at column 1, row 1.
    PixelBuffer picture(width, static_cast<int32_t>(values.size()) / width);
    // Pictures built here share the same filler, so an expected and a blurred one can be compared
    // byte for byte.
    picture.FillUniform(0, 0, 0, 0xA5);
    for (size_t i = 0; i < values.size(); ++i)
        for (int channel = 0; channel < 3; ++channel)
            picture.At(static_cast<uint32_t>(i % width), static_cast<uint32_t>(i / width))[channel] =
                static_cast<uint8_t>(values[i]);
    return picture;
}

}  // namespace

// In place, the column runs 0 to 20 first; 100 then mixes with that 20 to 83 and with 200 to 106;
// 200 mixes with 106 to 181. The copied form uses the old 0 and 100 instead and ends at 103 and
// 179. Mixing 100 towards 0 gives 79, not 80, because the single-precision 0.2 is slightly more
// than a fifth.
TEST(BlurRoutines, HandWorkedPictures) {
    struct Case {
        const char *what;
        int32_t width;
        std::vector<int> before, copied, inPlace;
    } cases[] = {
        {"column 0, 100, 200", 1, {0, 100, 200}, {20, 103, 179}, {20, 106, 181}},
        {"100 mixed once towards 0 gives 79", 1, {100, 0}, {79, 20}, {79, 15}},
        {"row 0, 100, 200: right is mixed before left", 3, {0, 100, 200}, {20, 95, 179}, {20, 99, 179}},
    };
    for (const Case &c : cases)
        for (bool inPlace : {false, true}) {
            PixelBuffer picture = GreyPicture(c.width, c.before);
            Blur(picture, WholeRegion(picture), inPlace);
            ExpectSameBytes(GreyPicture(c.width, inPlace ? c.inPlace : c.copied), picture,
                            std::string(c.what) + ", " + NameOf(inPlace));
        }
}

// The 100 among zeros falls through four mixes: 79, 63, 50, 39. Rounding down also makes the blur
// lopsided: 100 among 101 is 100.2 and stays, while 101 among 100 is 100.8 and drops to 100 at the
// first mix.
TEST(BlurRoutines, HandWorkedCentrePixels) {
    struct Case {
        const char *what;
        std::vector<int> before;
        int copied, inPlace;  // the centre of the 3 x 3 picture afterwards
    } cases[] = {
        {"interior 100 among zeros", {0, 0, 0, 0, 100, 0, 0, 0, 0}, 39, -1},
        {"100 among 101 stays", {101, 101, 101, 101, 100, 101, 101, 101, 101}, 100, 100},
        {"101 among 100 drops", {100, 100, 100, 100, 101, 100, 100, 100, 100}, 100, 100},
    };
    for (const Case &c : cases)
        for (bool inPlace : {false, true}) {
            const int expected = inPlace ? c.inPlace : c.copied;
            // A negative number marks a form for which the case gives no expected centre.
            if (expected < 0) continue;
            PixelBuffer picture = GreyPicture(3, c.before);
            Blur(picture, WholeRegion(picture), inPlace);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(picture.At(1, 1)[channel], expected) << c.what << ", " << NameOf(inPlace);
        }
}

// A mix with an equal neighbour moves nothing, and a rectangle of one pixel has no neighbours
// inside it, whatever lies around it. Both hold for any number of passes, so rounding must not
// wear a flat area down.
TEST(BlurRoutines, UniformPictureAndSinglePixelStayUnchanged) {
    std::mt19937 generator(4);
    for (bool inPlace : {false, true})
        for (const auto &[width, height] : AwkwardSizes()) {
            PixelBuffer uniform(width, height);
            // C++ leaves the order in which these arguments are evaluated open, so the colour may
            // differ between compilers; the test holds for any colour.
            uniform.FillUniform(static_cast<uint8_t>(generator()), static_cast<uint8_t>(generator()),
                                static_cast<uint8_t>(generator()));
            const PixelBuffer before = uniform;
            Blur(uniform, WholeRegion(uniform), inPlace);
            ExpectSameBytes(before, uniform, std::string("uniform, ") + NameOf(inPlace));

            PixelBuffer random(width, height);
            random.FillRandom(generator);
            const PixelBuffer randomBefore = random;
            const uint32_t x = generator() % width, y = generator() % height;
            Blur(random, {x, y, x + 1, y + 1}, inPlace);
            ExpectSameBytes(randomBefore, random, std::string("one pixel, ") + NameOf(inPlace));
        }
}

// The plain version and the routine each work on their own copy and are advanced pass by pass, so
// an error in one pass carries into the next and cannot be hidden by a single lucky rounding.
TEST(BlurRoutines, MatchThePlainVersionOnRandomPicturesAndRectangles) {
    std::mt19937 generator(99);
    for (bool inPlace : {false, true})
        for (const auto &[width, height] : AwkwardSizes())
            for (int round = 0; round < 6; ++round) {
                PixelBuffer picture(width, height);
                picture.FillRandom(generator);
                // The first round takes the whole picture, where the rectangle's edges are also
                // the picture's; the others take random rectangles, whose edges mostly have real
                // pixels beyond them that must be ignored.
                const Region region = round == 0 ? WholeRegion(picture) : RandomRegion(generator, width, height);
                PixelBuffer expected = picture;
                // Several passes, so each starts from an already blurred picture.
                for (int pass = 0; pass < 3; ++pass) {
                    BlurByHand(expected, region, inPlace);
                    Blur(picture, region, inPlace);
                }
                ExpectSameBytes(expected, picture, std::string(NameOf(inPlace)) + " " + Describe(region));
            }
}

// This form works in memory lent by the caller instead of getting its own.
TEST(BlurRoutines, ScratchFormGivesTheSameAsNeighbourBlur) {
    std::mt19937 generator(12);
    for (const auto &[width, height] : AwkwardSizes()) {
        PixelBuffer picture(width, height);
        picture.FillRandom(generator);
        PixelBuffer expected = picture;
        const Region r = RandomRegion(generator, width, height);
        // The scratch is as large as the whole picture and filled with a fixed pattern, so a byte
        // read before it was written would show up as a difference from NeighbourBlur.
        std::vector<uint8_t> scratch(picture.bytes.size(), 0x5A);
        NeighbourBlurUsing(RegionOf(picture.data(), r, height, picture.stride), scratch.data());
        Blur(expected, r, false);
        ExpectSameBytes(expected, picture, Describe(r));
    }
}

// Two pictures agree inside the rectangle and differ around it. If the blur read even one pixel
// from outside, their insides would come apart after the pass; if it wrote outside, the comparison
// with the copies taken before would fail.
TEST(BlurRoutines, NeitherReadNorChangeAnythingOutsideTheRectangle) {
    std::mt19937 generator(31);
    for (bool inPlace : {false, true})
        for (const auto &[width, height] : AwkwardSizes())
            for (int round = 0; round < 4; ++round) {
                PixelBuffer picture(width, height);
                picture.FillRandom(generator);
                const Region region = RandomRegion(generator, width, height);
                // The same inside, different everywhere outside (padding too).
                PixelBuffer other(width, height);
                other.FillRandom(generator);
                for (uint32_t x = region.x0; x < region.x1; ++x)
                    for (uint32_t y = region.y0; y < region.y1; ++y)
                        for (int channel = 0; channel < 3; ++channel)
                            other.At(x, y)[channel] = picture.At(x, y)[channel];
                // Each picture needs its own copy, since their outsides are different.
                const PixelBuffer before = picture, otherBefore = other;
                Blur(picture, region, inPlace);
                Blur(other, region, inPlace);
                const std::string what = std::string(NameOf(inPlace)) + " " + Describe(region);
                ExpectOutsideUnchanged(before, picture, region, what);
                ExpectOutsideUnchanged(otherBefore, other, region, what);
                for (uint32_t x = region.x0; x < region.x1; ++x)
                    for (uint32_t y = region.y0; y < region.y1; ++y)
                        for (int channel = 0; channel < 3; ++channel)
                            ASSERT_EQ(picture.At(x, y)[channel], other.At(x, y)[channel])
                                << what << " at " << x << "," << y;
            }
}

// The left half is all 0 and must stay so. A single mix across the border would already lift a 0
// to 51, and twenty passes would carry it further to the left.
TEST(BlurRoutines, BlurOfTheLeftHalfTakesNoColourFromTheRightHalf) {
    for (bool inPlace : {false, true}) {
        PixelBuffer picture(10, 6);
        picture.FillUniform(0, 0, 0);
        for (uint32_t x = 5; x < 10; ++x)
            for (uint32_t y = 0; y < 6; ++y) picture.At(x, y)[0] = picture.At(x, y)[1] = picture.At(x, y)[2] = 255;
        const PixelBuffer before = picture;
        for (int pass = 0; pass < 20; ++pass) Blur(picture, {0, 0, 5, 6}, inPlace);
        ExpectSameBytes(before, picture, NameOf(inPlace));
    }
}

// The rectangles have no width, an end row before the first row, and an end column before the
// first column. Coordinates are unsigned, so a size computed by subtraction would wrap to a huge
// number. The blur must also report success, since the helper asserts it.
TEST(BlurRoutines, EmptyRectangleChangesNothing) {
    std::mt19937 generator(2);
    PixelBuffer picture(5, 4);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    for (bool inPlace : {false, true})
        for (const Region &r : {Region{2, 0, 2, 4}, Region{0, 3, 5, 1}, Region{5, 0, 0, 4}}) Blur(picture, r, inPlace);
    // One comparison at the end is enough, as the picture passes through all the calls and a
    // change by any of them would remain visible.
    ExpectSameBytes(before, picture, "empty rectangles");
}
