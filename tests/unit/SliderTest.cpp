// SPDX-License-Identifier: GPL-3.0-or-later
// The slider: hot band, value, capture and where the knob is drawn.
#include <gtest/gtest.h>

#include "Slider.h"
#include "TestSupport.h"

namespace {

// White (255) differs from the levels the tests expect the slider to draw, 0, 128 and 200, so
// untouched pixels can be told apart.
Image WhitePicture(uint32_t width, uint32_t height) {
    Image picture;
    picture.Create(width, height);
    picture.ClearToWhite();
    return picture;
}

// The dialogs' slider: length 130 at (60, 250).
Slider DialogSlider() {
    Slider slider;
    slider.Init(60, 250, 130);
    return slider;
}

// Reading red alone is enough as long as the picture holds only greys.
uint8_t LevelAt(const Image &picture, int32_t x, int32_t y) { return picture.ReadPixel(x, y).red; }

}  // namespace

TEST(Slider, StartsAtOneHundred) { EXPECT_EQ(DialogSlider().Value(), 100.0f); }

// The band runs from 13 pixels left of the start to 12 past the end (47 to 202) and from y 244 to
// 255, edges included. Inside it, x 125 gives (125 - 60) / 130 = 50 percent, and positions beyond
// the track are clamped, so 55 gives 0 and 196 gives 100. A miss leaves the value at 100.
TEST(Slider, HotBandAndValues) {
    struct Case {
        uint32_t x, y;
        bool moved;
        float value;
    } cases[] = {
        {47, 250, true, 0.0f},     {202, 250, true, 100.0f}, {46, 250, false, 100.0f}, {203, 250, false, 100.0f},
        {125, 250, true, 50.0f},   {60, 250, true, 0.0f},    {190, 250, true, 100.0f}, {55, 250, true, 0.0f},
        {196, 250, true, 100.0f},  {125, 244, true, 50.0f},  {125, 255, true, 50.0f},  {125, 243, false, 100.0f},
        {125, 256, false, 100.0f},
    };
    for (const Case &c : cases) {
        // A fresh slider for each case keeps an earlier value or capture from leaking in.
        Slider slider = DialogSlider();
        EXPECT_EQ(slider.Drag(c.x, c.y, true), c.moved) << c.x << "," << c.y;
        EXPECT_EQ(slider.Value(), c.value) << c.x << "," << c.y;
    }
}

TEST(Slider, MovesOnlyWhileTheLeftButtonIsHeld) {
    Slider slider = DialogSlider();
    EXPECT_FALSE(slider.Drag(125, 250, false));
    EXPECT_EQ(slider.Value(), 100.0f);
    Slider neverSetUp;
    EXPECT_FALSE(neverSetUp.Drag(0, 0, true));
}

// The capture is shared by all sliders. Both Init calls must come before the first drag, because
// setting up the second one later would release the first one's hold.
TEST(Slider, ADraggedSliderKeepsThePointerUntilAnySliderIsSetUp) {
    Slider first, second;
    first.Init(60, 250, 130);
    second.Init(60, 100, 130);
    EXPECT_TRUE(first.Drag(125, 250, true));
    EXPECT_FALSE(second.Drag(125, 100, true));
    EXPECT_EQ(second.Value(), 100.0f);
    EXPECT_TRUE(first.Drag(100, 250, true));
    EXPECT_FALSE(first.Drag(100, 100, true));  // captured, but outside its band

    Slider third;
    third.Init(0, 0, 10);  // releases the capture
    // With the capture free, the next slider dragged takes it, and the first one is now refused
    // inside its own band.
    EXPECT_TRUE(second.Drag(125, 100, true));
    EXPECT_FALSE(first.Drag(125, 250, true));
}

// The band starts at x 5 - 13 = -8 and y 3 - 6 = -3. In unsigned arithmetic these would wrap to
// huge numbers and the press at (0, 0) would miss. Row 8 is the last one inside.
TEST(Slider, BandReachesBeyondTheWindowEdgeNearTheCorner) {
    Slider slider;
    slider.Init(5, 3, 100);
    EXPECT_TRUE(slider.Drag(0, 0, true));
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_TRUE(slider.Drag(55, 8, true));
    EXPECT_EQ(slider.Value(), 50.0f);
    EXPECT_FALSE(slider.Drag(55, 9, true));
}

// The offset is truncated and the knob starts 3 pixels left of it: at 100, 129.999997 becomes 129
// and 60 + 129 - 3 = 186. Rounding the product to single precision on the way would give 130 and
// move the knob to 187.
TEST(Slider, KnobPositionUsesTheSinglePrecisionHundredth) {
    struct Case {
        uint32_t dragX;  // 0 leaves the slider at 100
        int32_t knobLeft;
    } cases[] = {{0, 186}, {125, 121}, {47, 57}};  // 100 x 0.01f x 130 and 50 x 0.01f x 130 fall just short
    for (const Case &c : cases) {
        Slider slider = DialogSlider();
        if (c.dragX) {
            ASSERT_TRUE(slider.Drag(c.dragX, 250, true));
        }
        Image target = WhitePicture(300, 300);
        slider.Draw(target);
        const int32_t left = c.knobLeft, right = c.knobLeft + 5;
        // The knob: 6 x 12 from y 245, a black border around grey 200.
        EXPECT_EQ(LevelAt(target, left, 245), 0) << c.dragX;
        EXPECT_EQ(LevelAt(target, right, 256), 0) << c.dragX;
        EXPECT_EQ(LevelAt(target, left + 1, 246), 200) << c.dragX;
        EXPECT_EQ(LevelAt(target, right - 1, 255), 200) << c.dragX;
        // The neighbours are read at row 245, clear of the track at rows 250 and 251, so they must
        // still be white.
        EXPECT_EQ(LevelAt(target, left - 1, 245), 255) << c.dragX;
        EXPECT_EQ(LevelAt(target, right + 1, 245), 255) << c.dragX;
        EXPECT_EQ(LevelAt(target, left, 244), 255) << c.dragX;
        EXPECT_EQ(LevelAt(target, left, 257), 255) << c.dragX;
    }
}

TEST(Slider, TrackIsABlackLineOverAGreyOneAlongItsLength) {
    Slider slider;
    slider.Init(20, 10, 30);
    ASSERT_TRUE(slider.Drag(35, 10, true));  // value 50: the knob sits at x 31..36
    Image target = WhitePicture(80, 30);
    slider.Draw(target);
    // These columns are the track's two ends and the pixels next to the knob, which would hide the
    // lines. Length 30 from x 20 ends at 49.
    for (int32_t x : {20, 30, 37, 49}) {
        EXPECT_EQ(LevelAt(target, x, 10), 0) << x;
        EXPECT_EQ(LevelAt(target, x, 11), 128) << x;
    }
    EXPECT_EQ(LevelAt(target, 19, 10), 255);
    EXPECT_EQ(LevelAt(target, 50, 10), 255);
    EXPECT_EQ(LevelAt(target, 30, 12), 255);
}

TEST(Slider, DrawsNothingBeforeItIsSetUp) {
    Slider slider;
    Image target = WhitePicture(20, 20);
    slider.Draw(target);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) ASSERT_EQ(LevelAt(target, x, y), 255);
}
