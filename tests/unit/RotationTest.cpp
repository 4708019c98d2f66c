// SPDX-License-Identifier: GPL-3.0-or-later
// Quarter turns: the mapping, the geometry and a failed allocation.
#include <gtest/gtest.h>

#include "PixelMemory.h"
#include "Rotation.h"
#include "TestSupport.h"

namespace {

// The positions (x + 10 y) of the source pixels that land on each pixel of
// the result, row by row from the top.
std::vector<std::vector<int>> SourcePositions(const Image &picture) {
    // The red channel of a numbered picture carries the position, so reading red tells where a
    // pixel came from. Positions are unique only while the width is at most 10 and the numbers fit
    // in a byte.
    std::vector<std::vector<int>> rows(picture.Height());
    for (uint32_t y = 0; y < picture.Height(); ++y)
        for (uint32_t x = 0; x < picture.Width(); ++x)
            rows[y].push_back(picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y)).red);
    return rows;
}

// Sizes are compared first, so the loops never read outside `b`. Row padding plays no part here.
bool SamePixels(const Image &a, const Image &b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (uint32_t y = 0; y < a.Height(); ++y)
        for (uint32_t x = 0; x < a.Width(); ++x)
            if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    return true;
}

}  // namespace

TEST(Rotation, ThreeByTwoTurnsBothWays) {
    // Source, positions x + 10 y:   0  1  2
    //                              10 11 12
    Image left = MakeNumberedPicture(3, 2);
    // Turning left, pixel (x, y) of the result comes from (width - 1 - y, x) of the source, with
    // the source's width.
    ASSERT_TRUE(TurnLeft(left));
    EXPECT_EQ(left.Width(), 2u);
    EXPECT_EQ(left.Height(), 3u);
    // Top right (2, 0) at (0, 0), bottom left (0, 1) at (1, 2).
    EXPECT_EQ(SourcePositions(left), (std::vector<std::vector<int>>{{2, 12}, {1, 11}, {0, 10}}));

    Image right = MakeNumberedPicture(3, 2);
    // Turning right, pixel (x, y) of the result comes from (y, height - 1 - x) of the source, with
    // the source's height.
    ASSERT_TRUE(TurnRight(right));
    // Bottom left (0, 1) at (0, 0), top right (2, 0) at (1, 2).
    EXPECT_EQ(SourcePositions(right), (std::vector<std::vector<int>>{{10, 0}, {11, 1}, {12, 2}}));
    // Colours travel unchanged, each channel to its own.
    EXPECT_EQ(right.ReadPixel(0, 2), (Colour{12, 1, 2, 0}));
}

TEST(Rotation, FourTurnsOrATurnAndItsOppositeGiveThePictureBack) {
    const Image original = MakeRandomImage(7, 5, 3);
    for (bool (*turn)(Image &) : {TurnLeft, TurnRight}) {
        // The same arguments give the same random picture, which stands in for a copy of the
        // original. With 7 x 5 pixels every odd number of turns also swaps the sides.
        Image picture = MakeRandomImage(7, 5, 3);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(turn(picture));
        EXPECT_TRUE(SamePixels(picture, original));
    }
    Image picture = MakeRandomImage(7, 5, 3);
    ASSERT_TRUE(TurnLeft(picture));
    // Without this check, turns that do nothing at all would pass both comparisons with the
    // original.
    EXPECT_FALSE(SamePixels(picture, original));
    ASSERT_TRUE(TurnRight(picture));
    EXPECT_TRUE(SamePixels(picture, original));
}

TEST(Rotation, OneByNBecomesNByOneWithItsOwnStride) {
    // The stride is 3 bytes times the new width, rounded up to a multiple of 4: a height of 5
    // gives 15 and so 16, a height of 3 gives 9 and so 12.
    struct Case {
        uint32_t width, height;
        int32_t turnedStride;
    } cases[] = {{1, 5, 16}, {5, 1, 4}, {1, 1, 4}, {2, 3, 12}};
    for (const Case &c : cases)
        for (bool (*turn)(Image &) : {TurnLeft, TurnRight}) {
            Image picture = MakeNumberedPicture(c.width, c.height);
            ASSERT_TRUE(turn(picture));
            EXPECT_EQ(picture.Width(), c.height);
            EXPECT_EQ(picture.Height(), c.width);
            EXPECT_EQ(picture.Stride(), c.turnedStride) << c.width << "x" << c.height;
        }
    Image column = MakeNumberedPicture(1, 3);  // positions 0, 10, 20 from the top
    ASSERT_TRUE(TurnLeft(column));
    EXPECT_EQ(SourcePositions(column), (std::vector<std::vector<int>>{{0, 10, 20}}));
    // The second turn works on the row made by the first, and together they are a half turn: the
    // column comes back upside down.
    ASSERT_TRUE(TurnLeft(column));
    EXPECT_EQ(SourcePositions(column), (std::vector<std::vector<int>>{{20}, {10}, {0}}));
}

TEST(Rotation, FourBytePictureLosesItsFourthChannel) {
    Image picture;
    picture.CreateWithAlpha(2, 3);
    // In this 2 x 3 picture the pixel (1, 0) moves to column 3 - 1 - 0 = 2 and row 1 when turned
    // right.
    picture.PutPixel(1, 0, 7, 8, 9);
    ASSERT_TRUE(TurnRight(picture));
    EXPECT_EQ(picture.BytesPerPixel(), 3);
    EXPECT_EQ(picture.ReadPixel(2, 1), (Colour{7, 8, 9, 0}));
}

TEST(Rotation, PictureWithoutPixelsIsLeftAlone) {
    Image empty;
    // Having nothing to turn counts as success; false is kept for a turn that could not be carried
    // out.
    EXPECT_TRUE(TurnLeft(empty));
    EXPECT_TRUE(TurnRight(empty));
    EXPECT_FALSE(empty.IsValid());
}

TEST(Rotation, WithoutMemoryThePictureStaysExactlyAsItWas) {
    // Both pictures must be made before the limit is set, since they need far more than 100 bytes
    // themselves.
    Image picture = MakeRandomImage(40, 30, 11);
    const Image original = MakeRandomImage(40, 30, 11);
    // The turned picture would need 92 bytes for each of its 40 rows, 3680 in all, so its
    // allocation fails.
    SetPixelMemoryLimitForTesting(100);
    const bool turnedLeft = TurnLeft(picture);
    const bool turnedRight = TurnRight(picture);
    // The limit is put back before anything is checked, so that neither the checks nor later tests
    // run under it.
    SetPixelMemoryLimitForTesting(0);
    EXPECT_FALSE(turnedLeft);
    EXPECT_FALSE(turnedRight);
    EXPECT_TRUE(picture.IsValid());
    EXPECT_TRUE(SamePixels(picture, original));
}
