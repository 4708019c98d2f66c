// SPDX-License-Identifier: GPL-3.0-or-later
// The picture type: layout, pixel access, drawing and fitting.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Image.h"
#include "PixelMemory.h"
#include "TestSupport.h"

// Pins down how Image lays out its memory and what its copy and draw operations keep to: rows run
// bottom up, pixels are stored blue, green, red, and rows are padded to a multiple of four bytes.
// The tests look through Pixels() for the raw bytes and through ReadPixel for coordinates with row
// 0 at the top. Several use MakeNumberedPicture, where pixel (x, y) has red x + 10 y, green y and
// blue x, so a misplaced pixel shows as a wrong number. Failed copies must leave the target alone,
// and tests that lower the pixel memory limit must lift it again.
TEST(Image, StrideRoundsRowsUpToFourBytes) {
    struct Case {
        uint32_t width;
        bool alpha;
        // Width 5 without alpha needs 5 x 3 = 15 bytes, rounded up to 16. With alpha a row is
        // already a multiple of four, so width 3 stays at 12.
        int32_t stride;
    } cases[] = {{1, false, 4}, {3, false, 12}, {5, false, 16}, {4, false, 12}, {1, true, 4}, {3, true, 12}};
    for (const Case &c : cases) {
        Image picture;
        if (c.alpha)
            picture.CreateWithAlpha(c.width, 2);
        else
            picture.Create(c.width, 2);
        EXPECT_EQ(picture.Stride(), c.stride) << c.width;
        EXPECT_EQ(picture.BytesPerPixel(), c.alpha ? 4 : 3);
    }
}

TEST(Image, NewPictureIsEmptyAndCreateMakesItBlack) {
    Image picture;
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.BytesPerPixel(), 0);
    EXPECT_EQ(picture.Pixels(), nullptr);
    picture.Create(3, 2);
    ASSERT_TRUE(picture.IsValid());
    // ByteCount takes in the padding, here 2 rows of 12 bytes with 9 used, so the padding must be
    // zero too.
    for (size_t i = 0; i < picture.ByteCount(); ++i) EXPECT_EQ(picture.Pixels()[i], 0);
}

TEST(Image, ZeroSizeOrHugeCreateLeavesThePictureNotValid) {
    Image picture;
    picture.Create(0, 5);
    EXPECT_FALSE(picture.IsValid());
    picture.Create(5, 0);
    EXPECT_FALSE(picture.IsValid());
    // This would take 300,000 x 100,000 = 30,000,000,000 bytes, which wraps in 32-bit arithmetic
    // and could pass for a much smaller size.
    picture.Create(100000, 100000);  // beyond what the plug-in contract can address
    EXPECT_FALSE(picture.IsValid());
}

TEST(Image, RowsAreStoredBottomUp) {
    Image picture = MakeNumberedPicture(3, 2);
    // Pixel (2, 0) of a 3 x 2 picture starts at byte 2 * 3 + 12 * (2 - 1 - 0) = 18.
    EXPECT_EQ(picture.OffsetOf(2, 0), 18u);
    const uint8_t *pixel = picture.Pixels() + 18;
    EXPECT_EQ(pixel[0], 2);  // blue = x
    EXPECT_EQ(pixel[1], 0);  // green = y
    EXPECT_EQ(pixel[2], 2);  // red = x + 10 y
    // ReadPixel(0, 0) is the top row, which is the last row in memory.
    EXPECT_EQ(picture.ReadPixel(0, 0), (Colour{0, 0, 0, 0}));
    // Red is 1 + 10 x 1 = 11; Colour lists red, green, blue, the reverse of the order in memory.
    EXPECT_EQ(picture.ReadPixel(1, 1), (Colour{11, 1, 1, 0}));
    EXPECT_EQ(picture.Pixels()[2], 10);  // memory row 0 is picture row 1: red = 0 + 10
}

TEST(Image, PutPixelNeverTouchesPaddingOrOutOfRange) {
    Image picture;
    picture.Create(1, 1);
    ASSERT_EQ(picture.Stride(), 4);
    // Byte 3 is the only padding byte of this one-pixel row; the marker shows whether anything
    // writes to it.
    picture.Pixels()[3] = 0x5A;
    picture.PutPixel(0, 0, 1, 2, 3);
    EXPECT_EQ(picture.Pixels()[0], 3);
    EXPECT_EQ(picture.Pixels()[1], 2);
    EXPECT_EQ(picture.Pixels()[2], 1);
    EXPECT_EQ(picture.Pixels()[3], 0x5A);
    // Unchecked, x = 1 would start at byte 3, right on the marker, and y = 1 in the next call
    // would land 4 bytes before the memory.
    picture.PutPixel(1, 0, 9, 9, 9);
    picture.PutPixel(0, 1, 9, 9, 9);
    // The cast gives 4294967295, so a range check that adds 1 to x first would wrap to 0 and let
    // it through.
    picture.PutPixel(static_cast<uint32_t>(-1), 0, 9, 9, 9);
    EXPECT_EQ(picture.Pixels()[3], 0x5A);
    EXPECT_EQ(picture.ReadPixel(0, 0), (Colour{1, 2, 3, 0}));
}

TEST(Image, ReadPixelOutsideGivesZero) {
    Image picture = MakeNumberedPicture(4, 3);
    // One step beyond each edge: left, right (x equals the width), top and bottom (y equals the
    // height).
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}})
        EXPECT_EQ(picture.ReadPixel(x, y), (Colour{0, 0, 0, 0})) << x << "," << y;
    Image empty;
    // An empty picture has no pixel memory, so the range must be checked before any byte is read.
    EXPECT_EQ(empty.ReadPixel(0, 0), (Colour{0, 0, 0, 0}));
}

TEST(Image, CopyFromFourBytePictureGivesThreeBytesSameColours) {
    Image source;
    source.CreateWithAlpha(5, 3);
    // The largest values are 4 x 40 = 160 and 2 x 70 = 140, so all fit in a byte. Source rows take
    // 20 bytes and copied rows 15 plus one of padding, so the pixels must be converted one by one,
    // not copied as a block.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x) source.PutPixel(x, y, x * 40, y * 70, 200);
    Image copy;
    ASSERT_TRUE(copy.CopyFrom(source));
    EXPECT_EQ(copy.BytesPerPixel(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(copy.ReadPixel(x, y), (Colour{uint8_t(x * 40), uint8_t(y * 70), 200, 0}));
}

TEST(Image, CopyFromNotValidSourceLeavesTargetAsItWas) {
    Image target = MakeNumberedPicture(2, 2);
    Image empty;
    EXPECT_FALSE(target.CopyFrom(empty));
    EXPECT_EQ(target.Width(), 2u);
    EXPECT_EQ(target.ReadPixel(1, 1), (Colour{11, 1, 1, 0}));
}

TEST(Image, CopyFromWithoutMemoryLeavesTargetAsItWas) {
    Image source = MakeNumberedPicture(50, 50);
    Image target = MakeNumberedPicture(2, 2);
    // Set only after both pictures exist, since the source alone takes 50 rows of 152 bytes, 7600
    // in all. The copy needs as much and has to fail before the target gives up its own memory.
    SetPixelMemoryLimitForTesting(100);
    EXPECT_FALSE(target.CopyFrom(source));
    SetPixelMemoryLimitForTesting(0);
    EXPECT_EQ(target.Width(), 2u);
    EXPECT_EQ(target.ReadPixel(1, 1), (Colour{11, 1, 1, 0}));
}

// A copy into memory that holds it keeps that memory (no fresh block) and
// gives the bytes a fresh copy gives, the row padding cleared of what the
// memory held before; memory that is too small or far too large is
// replaced.
TEST(Image, CopyFromKeepsMemoryThatFitsAndGivesTheBytesOfAFreshCopy) {
    const struct {
        uint32_t width, height;
        uint8_t bytes;
        uint32_t sourceWidth, sourceHeight;
        uint8_t sourceBytes;
        // A 6 x 5 picture with 3 bytes per pixel takes 5 rows of 20 bytes, 100 in all. The turned
        // one needs 96 and fits, 7 x 5 needs 120 and does not, and 20 x 20 holds 1200 where 100
        // are wanted.
        bool keepsMemory;
    } cases[] = {
        {6, 5, 3, 6, 5, 3, true},     // the same size
        {6, 5, 3, 5, 6, 3, true},     // turned: 5 rows of 20 bytes hold 6 of 16 (15 and padding)
        {6, 5, 4, 6, 5, 3, true},     // a 4-byte picture's memory
        {6, 5, 3, 6, 5, 4, true},     // from a 4-byte picture
        {6, 5, 3, 7, 5, 3, false},    // too small
        {20, 20, 3, 6, 5, 3, false},  // would waste most of it
    };
    for (const auto &c : cases) {
        // The seed depends only on the sizes, so a failing case fails the same way on every run.
        std::mt19937 generator(c.width + 100 * c.sourceWidth);
        Image target = MakeRandomBytesImage(c.width, c.height, c.bytes, generator);
        const Image source = MakeRandomBytesImage(c.sourceWidth, c.sourceHeight, c.sourceBytes, generator);
        Image fresh;
        ASSERT_TRUE(fresh.CopyFrom(source));
        const uint8_t *memory = target.Pixels();
        // Asked before the copy, while the target still has its old memory; the answer must agree
        // with what CopyFrom then does. It takes no pixel size because a copy has 3 bytes per
        // pixel whatever the source has.
        EXPECT_EQ(target.KeepsMemoryFor(c.sourceWidth, c.sourceHeight), c.keepsMemory);
        ASSERT_TRUE(target.CopyFrom(source));
        EXPECT_EQ(target.Pixels() == memory, c.keepsMemory) << c.width << "x" << c.height;
        ASSERT_EQ(target.Width(), fresh.Width());
        ASSERT_EQ(target.Height(), fresh.Height());
        ASSERT_EQ(target.Stride(), fresh.Stride());
        EXPECT_EQ(target.BytesPerPixel(), 3);
        // Compares the padding as well, so random bytes left over from the old contents would fail
        // here.
        EXPECT_EQ(std::memcmp(target.Pixels(), fresh.Pixels(), fresh.ByteCount()), 0) << c.width << "x" << c.height;
    }
}

TEST(Image, AMovedPictureLeavesAnEmptyOneBehind) {
    Image picture = MakeNumberedPicture(3, 2);
    Image moved = std::move(picture);
    EXPECT_TRUE(moved.IsValid());
    EXPECT_FALSE(picture.IsValid());  // NOLINT(bugprone-use-after-move): what is left behind is the point
    EXPECT_EQ(picture.Pixels(), nullptr);
    EXPECT_EQ(picture.Width(), 0u);
    // With the memory gone, a yes here would send the next CopyFrom into a null block.
    EXPECT_FALSE(picture.KeepsMemoryFor(3, 2));
    ASSERT_TRUE(picture.CopyFrom(moved));
    EXPECT_EQ(picture.ReadPixel(2, 1), moved.ReadPixel(2, 1));
}

TEST(Image, DrawIntoClipsAtEveryEdge) {
    Image source = MakeNumberedPicture(3, 3);
    struct Case {
        int32_t x, y;
    } cases[] = {{-1, -1}, {2, 2}, {-2, 1}, {1, -2}, {4, 0}, {0, 4}, {-3, 0}};
    // The first four positions overlap the target partly, the last three miss it entirely. At (-1,
    // -1) the source's pixel (1, 1) lands on the target's corner and 2 x 2 pixels remain.
    for (const Case &c : cases) {
        Image target;
        target.Create(4, 4);
        // No source pixel is white, its highest red being 2 + 10 x 2 = 22, so untouched pixels
        // stand out from drawn ones.
        target.ClearToWhite();
        source.DrawInto(target, c.x, c.y);
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 4; ++tx) {
                const int sx = tx - c.x, sy = ty - c.y;
                const bool inside = sx >= 0 && sy >= 0 && sx < 3 && sy < 3;
                Colour expected = inside ? source.ReadPixel(sx, sy) : Colour{255, 255, 255, 0};
                EXPECT_EQ(target.ReadPixel(tx, ty), expected)
                    << "draw at " << c.x << "," << c.y << " pixel " << tx << "," << ty;
            }
    }
}

TEST(Image, DrawRegionIntoCopiesTheRectangleClippedToBoth) {
    Image source = MakeNumberedPicture(6, 5);
    Image target;
    target.Create(4, 4);
    // The order is target position, source position, size. From (4, 3) the source has only columns
    // 4 and 5 and rows 3 and 4 left, while the target has room for 3 x 3, so the source sets the
    // limit.
    source.DrawRegionInto(1, 1, 4, 3, 5, 5, target);  // only 2 x 2 of the source is there
    EXPECT_EQ(target.ReadPixel(1, 1), source.ReadPixel(4, 3));
    EXPECT_EQ(target.ReadPixel(2, 2), source.ReadPixel(5, 4));
    EXPECT_EQ(target.ReadPixel(3, 3), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(target.ReadPixel(0, 0), (Colour{0, 0, 0, 0}));
}

TEST(Image, MaskedDrawKeepsTargetUnderWhiteAndBlackensUnderBlack) {
    Image frame;
    frame.CreateWithAlpha(2, 1);
    frame.PutPixel(0, 0, 255, 255, 255);
    frame.PutPixel(1, 0, 0, 0, 0);
    Image target;
    target.CreateWithAlpha(2, 1);
    // Both target pixels start with the same colour, so any difference afterwards comes from the
    // mask.
    target.PutPixel(0, 0, 10, 20, 30);
    target.PutPixel(1, 0, 10, 20, 30);
    frame.DrawMaskedInto(target, 0, 0);
    EXPECT_EQ(target.ReadPixel(0, 0).red, 10);
    EXPECT_EQ(target.ReadPixel(1, 0), (Colour{0, 0, 0, 0}));
}

TEST(Image, DrawTextDrawsAllButTheLastCharacter) {
    // Gives the rightmost column with dark pixels, or -1 if nothing was drawn, so texts can be
    // compared by how far they reach.
    auto inkColumns = [](const std::string &text) {
        Image picture;
        picture.Create(200, 30);
        // Create leaves the picture black, which would count as ink in every column.
        picture.ClearToWhite();
        picture.DrawText(2, 2, text, 10);
        int rightmost = -1;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                if (picture.ReadPixel(x, y).red < 128) rightmost = std::max(rightmost, x);
        return rightmost;
    };
    EXPECT_EQ(inkColumns(""), -1);
    EXPECT_EQ(inkColumns("W"), -1);
    // The closing space is the character that gets dropped, so both letters are drawn.
    const int two = inkColumns("WW ");
    EXPECT_GT(two, 2);
    EXPECT_EQ(inkColumns("WWW"), two);  // the third W is not drawn
    EXPECT_GT(inkColumns("WWW "), two);
}
