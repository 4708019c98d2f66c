// SPDX-License-Identifier: GPL-3.0-or-later
// Blended rectangles and frames: values, clipping and the border rule.
#include <gtest/gtest.h>

#include "RectBlend.h"
#include "TestSupport.h"

namespace {

// Uses Create, so the fourth value reads back as 0 and pixels can be compared directly with Grey.
Image Uniform(uint32_t width, uint32_t height, uint8_t level) {
    Image picture;
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) picture.PutPixel(x, y, level, level, level);
    return picture;
}

// The fourth member has to be 0 because the comparison of colours takes it in as well.
Colour Grey(uint8_t level) { return Colour{level, level, level, 0}; }

}  // namespace

TEST(RectBlend, FillBlendsEveryChannelWithIntegerArithmetic) {
    // The expected value is colour + (old - colour) x opacity / 255, the quotient cut towards
    // zero. Opacity therefore counts for the old pixel: 0 hides it and 255 keeps it.
    struct Case {
        uint8_t old, colour, opacity, expected;
    } cases[] = {
        {100, 0, 0, 0},      // opacity 0 paints the colour
        {100, 0, 255, 100},  // 255 leaves the pixel
        {100, 0, 128, 50},   // 100 x 128 / 255 = 50.2
        {0, 200, 128, 100},  // 200 + (-200 x 128 / 255 = -100.4, truncated to -100)
        {255, 220, 0, 220},
    };
    for (const Case &c : cases) {
        Image picture = Uniform(2, 2, c.old);
        FillRectBlend(picture, 0, 0, 2, 2, c.colour, c.colour, c.colour, c.opacity);
        EXPECT_EQ(picture.ReadPixel(1, 1), Grey(c.expected))
            << int(c.old) << " under " << int(c.colour) << " at " << int(c.opacity);
    }
    // Three different values show that each colour argument reaches its own channel, which the
    // equal values above cannot.
    Image picture = Uniform(1, 1, 255);
    FillRectBlend(picture, 0, 0, 1, 1, 10, 20, 30, 0);
    EXPECT_EQ(picture.ReadPixel(0, 0), (Colour{10, 20, 30, 0}));
}

TEST(RectBlend, FillCoversTheHalfOpenRectangleClippedToThePicture) {
    // In turn: fully inside, cut at the top left, cut at the bottom right, without width, wholly
    // to the left, and starting just past the right edge. The last three must paint nothing.
    struct Case {
        int32_t x0, y0, x1, y1;
    } cases[] = {{1, 1, 3, 2}, {-5, -5, 2, 2}, {2, 1, 100, 100}, {3, 3, 3, 5}, {-10, 0, -2, 4}, {4, 0, 9, 4}};
    for (const Case &c : cases) {
        Image picture = Uniform(4, 4, 255);
        FillRectBlend(picture, c.x0, c.y0, c.x1, c.y1, 0, 0, 0, 0);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) {
                // Uses the unclipped corners; since x and y only run from 0 to 3, the test clips
                // by itself. {2, 1, 100, 100} leaves columns 2 and 3 in rows 1 to 3, six pixels.
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(picture.ReadPixel(x, y), Grey(inside ? 0 : 255))
                    << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1 << " at " << x << "," << y;
            }
    }
}

TEST(RectBlend, FrameBlendsEachBorderPixelOnce) {
    Image picture = Uniform(6, 5, 100);
    // The right and bottom ends are exclusive, so the border lies on columns 1 and 4 and rows 1
    // and 3: 10 of the 12 pixels. Each corner belongs to two edges and would drop to 25 if both
    // blended it.
    FrameRectBlend(picture, 1, 1, 5, 4, 0, 0, 0, 128);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
            const bool border = inside && (x == 1 || x == 4 || y == 1 || y == 3);
            EXPECT_EQ(picture.ReadPixel(x, y), Grey(border ? 50 : 100)) << x << "," << y;
        }
    // A one-pixel-wide rectangle: left and right border are the same
    // pixels, blended once (twice would give 25).
    Image line = Uniform(3, 3, 100);
    FrameRectBlend(line, 1, 0, 2, 3, 0, 0, 0, 128);
    for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(line.ReadPixel(1, y), Grey(50));
    EXPECT_EQ(line.ReadPixel(0, 1), Grey(100));
    // A frame reaching past the picture draws only its edges that lie inside.
    Image clipped = Uniform(4, 4, 100);
    // The left and top edges lie at -1 and vanish; the right and bottom ones lie at 2. Pixel (0,
    // 0) is interior and keeps its 100, so the frame must not be redrawn around the clipped
    // rectangle.
    FrameRectBlend(clipped, -1, -1, 3, 3, 0, 0, 0, 0);
    EXPECT_EQ(clipped.ReadPixel(0, 0), Grey(100));
    EXPECT_EQ(clipped.ReadPixel(2, 0), Grey(0));
    EXPECT_EQ(clipped.ReadPixel(0, 2), Grey(0));
    EXPECT_EQ(clipped.ReadPixel(1, 1), Grey(100));
    EXPECT_EQ(clipped.ReadPixel(3, 3), Grey(100));
}

TEST(RectBlend, DialogPanelRecipeGivesItsLinesAndLeavesTheFourthByte) {
    Image panel;
    panel.CreateWithAlpha(250, 300);
    panel.ClearToWhite();
    // Marks the fourth byte of every pixel so that a blend writing to it is noticed. The step of 4
    // stays in line across rows because 250 pixels take exactly 1000 bytes.
    for (size_t i = 3; i < panel.ByteCount(); i += 4) panel.Pixels()[i] = 0x33;
    // The fill has to come first: at opacity 0 it would wipe out frames drawn earlier.
    FillRectBlend(panel, 0, 0, 250, 300, 220, 220, 220, 0);
    // This line lies on columns 2 and 247 and rows 2 and 297; the next frame sits one pixel
    // further in, on columns 3 and 246 and rows 3 and 296.
    FrameRectBlend(panel, 2, 2, 248, 298, 240, 240, 240, 0);
    FrameRectBlend(panel, 3, 3, 247, 297, 200, 200, 200, 0);
    struct Case {
        int32_t x, y;
        uint8_t level;
    } cases[] = {{0, 0, 220}, {1, 150, 220}, {2, 2, 240},   {247, 150, 240}, {125, 297, 240},
                 {3, 3, 200}, {246, 9, 200}, {9, 296, 200}, {4, 4, 220},     {125, 150, 220}};
    for (const Case &c : cases)
        EXPECT_EQ(panel.ReadPixel(c.x, c.y), (Colour{c.level, c.level, c.level, 0x33})) << c.x << "," << c.y;
}

TEST(RectBlend, PictureWithoutPixelsIsLeftAlone) {
    // A default-built picture holds no pixels, so both calls must return without writing and
    // without creating any.
    Image empty;
    FillRectBlend(empty, 0, 0, 10, 10, 1, 2, 3, 0);
    FrameRectBlend(empty, 0, 0, 10, 10, 1, 2, 3, 0);
    EXPECT_FALSE(empty.IsValid());
}
