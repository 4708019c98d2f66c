// SPDX-License-Identifier: GPL-3.0-or-later
// The view's arithmetic without a window: zoom steps, the photo point kept
// under the pointer, pan limits, sampling the visible part, where the
// window goes on a screen and how far the panel is raised.
#include <gtest/gtest.h>

#include "PictureScaling.h"
#include "TestSupport.h"
#include "ViewGeometry.h"
#include "ViewSampling.h"
#include "ViewZoom.h"
#include "WindowPlacement.h"

namespace {

TEST(ViewZoomTest, StepsGoFromTheFitUpTo800PercentAndBack) {
    const struct {
        double scale, up;
    } upCases[] = {{0.05, 0.0625}, {0.3, 1.0 / 3}, {0.99, 1.0}, {0.9999999999, 1.5}, {1.0, 1.5},
                   {1.2, 1.5},     {6.0, 8.0},     {8.0, 8.0},  {7.9, 8.0}};
    for (const auto &each : upCases) EXPECT_DOUBLE_EQ(ScaleStepUp(each.scale), each.up) << each.scale;

    const struct {
        double scale, fit, down;
    } downCases[] = {{8.0, 0.2, 6.0},    {1.5, 0.2, 1.0}, {1.0, 0.2, 2.0 / 3}, {0.25, 0.2, 0.2},
                     {0.25, 0.21, 0.21}, {1.5, 1.0, 1.0}, {0.04, 0.01, 0.01},  {1.2, 0.5, 1.0}};
    for (const auto &each : downCases)
        EXPECT_DOUBLE_EQ(ScaleStepDown(each.scale, each.fit), each.down) << each.scale << " fit " << each.fit;
}

TEST(ViewZoomTest, ZoomKeepsThePointUnderThePointer) {
    const struct {
        ViewCentre centre;
        double from, to, offsetX, offsetY;
    } cases[] = {{{100, 50}, 1, 2, 0, 0},
                 {{100, 50}, 1, 2, 40, -20},
                 {{3000, 2000}, 0.25, 8, -300, 200},
                 {{10.5, 7.25}, 8, 1.5, 17, 3}};
    for (const auto &each : cases) {
        const ViewCentre after = ZoomAboutPoint(each.centre, each.from, each.to, each.offsetX, each.offsetY);
        // The photo point under the pointer, before and after.
        EXPECT_NEAR(each.centre.x + each.offsetX / each.from, after.x + each.offsetX / each.to, 1e-9);
        EXPECT_NEAR(each.centre.y + each.offsetY / each.from, after.y + each.offsetY / each.to, 1e-9);
    }
    EXPECT_EQ(ZoomAboutPoint({100, 50}, 1, 2, 0, 0), (ViewCentre{100, 50}));
}

TEST(ViewZoomTest, PanStopsAtThePhotosEdges) {
    // A 1000 x 400 photo at 2x in a 500 x 1000 room: 250 photo pixels wide
    // are shown, so the centre stays within 125 .. 875 across; the photo is
    // lower than the room, so it sits in the middle down.
    const ViewRoom room{500, 1000};
    const struct {
        ViewCentre asked, kept;
    } cases[] = {{{500, 200}, {500, 200}},
                 {{0, 0}, {125, 200}},
                 {{2000, -50}, {875, 200}},
                 {{125, 900}, {125, 200}},
                 {{874.5, 1}, {874.5, 200}}};
    for (const auto &each : cases)
        EXPECT_EQ(KeepCentreInPhoto(each.asked, 2.0, room, 1000, 400), each.kept)
            << each.asked.x << ", " << each.asked.y;
    EXPECT_EQ(PanBy({500, 200}, 2.0, 40, -10), (ViewCentre{480, 205}));
}

// Each pixel holds its position (red x + 10 y), so a wrong row or column shows.
Image PositionPicture(uint32_t width, uint32_t height, bool withAlpha) {
    Image picture;
    withAlpha ? picture.CreateWithAlpha(width, height) : picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) picture.PutPixel(x, y, static_cast<uint8_t>(x + 10 * y), 7, 9);
    return picture;
}

TEST(ViewSamplingTest, ShowsTheVisiblePartWithSquarePixels) {
    for (bool withAlpha : {false, true}) {
        const Image photo = PositionPicture(4, 3, withAlpha);
        Image view;
        // The whole photo at 2x: every photo pixel a 2 x 2 square.
        ASSERT_TRUE(SampleView(photo, {2, 1.5}, 2.0, 8, 6, view));
        ASSERT_EQ(view.BytesPerPixel(), 3);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(view.ReadPixel(x, y).red, x / 2 + 10 * (y / 2)) << x << ", " << y;
        // Around (3, 2) at 3x, 3 x 3 shown pixels: photo pixel (3, 2) alone.
        ASSERT_TRUE(SampleView(photo, {3.5, 2.5}, 3.0, 3, 3, view));
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(view.ReadPixel(x, y).red, 23);
        // Half size: every second pixel from the middle of each pair.
        ASSERT_TRUE(SampleView(photo, {2, 1.5}, 0.5, 2, 1, view));
        EXPECT_EQ(view.ReadPixel(0, 0).red, 11);
        EXPECT_EQ(view.ReadPixel(1, 0).red, 13);
    }
    Image untouched;
    EXPECT_FALSE(SampleView(Image(), {0, 0}, 1.0, 2, 2, untouched));
    EXPECT_FALSE(SampleView(PositionPicture(2, 2, false), {1, 1}, 1.0, 0, 2, untouched));
    EXPECT_FALSE(untouched.IsValid());
}

// The fitted view samples only the pixels it shows, and must show the
// very bytes that the photo library's nearest scaling of the whole photo
// gives: shrinking and enlarging, odd ratios, 3- and 4-byte pictures, and
// a photo-sized picture at the sizes a window fits it to.
TEST(ViewSamplingTest, ScaledViewIsTheLibrarysNearestScalingToTheByte) {
    const struct {
        uint32_t width, height, newWidth, newHeight;
    } cases[] = {{37, 23, 11, 7},        {11, 7, 37, 23},       {1, 9, 3, 2}, {9, 1, 2, 3},
                 {64, 48, 63, 47},       {5, 5, 5, 4},          {7, 3, 7, 3}, {3000, 2000, 1040, 693},
                 {2000, 3000, 462, 693}, {3001, 1999, 997, 664}};
    for (const auto &c : cases) {
        for (bool withAlpha : {false, true}) {
            std::mt19937 generator(c.width * 7 + c.height);
            const Image photo = MakeRandomBytesImage(c.width, c.height, withAlpha ? 4 : 3, generator);
            Image expected, view;
            ASSERT_TRUE(CopyScaled(photo, c.newWidth, c.newHeight, expected));
            ASSERT_TRUE(SampleScaled(photo, c.newWidth, c.newHeight, view));
            EXPECT_EQ(view.BytesPerPixel(), 3);
            EXPECT_EQ(PackedRgbRows(view), PackedRgbRows(expected))
                << c.width << "x" << c.height << " to " << c.newWidth << "x" << c.newHeight
                << (withAlpha ? ", 4 bytes" : "");
        }
    }
    Image untouched;
    EXPECT_FALSE(SampleScaled(Image(), 2, 2, untouched));
    EXPECT_FALSE(SampleScaled(PositionPicture(2, 2, false), 2, 0, untouched));
    EXPECT_FALSE(untouched.IsValid());
}

TEST(WindowPlacementTest, FirstSizeFitsTheAvailableArea) {
    const FrameMargins noFrame{}, frame{4, 30, 4, 4};
    const struct {
        ScreenRect available;
        FrameMargins frame;
        ScreenRect expected;
    } cases[] = {
        {{0, 0, 1600, 1000}, noFrame, {400, 200, 800, 600}},
        {{0, 0, 1280, 1024}, frame, {240, 225, 800, 600}},
        // A 1600 x 1000 screen at scale factor 2 less a 32-pixel panel on top.
        {{0, 16, 800, 484}, frame, {4, 46, 792, 450}},
        {{0, 0, 1024, 600}, frame, {112, 30, 800, 566}},
        {{0, 0, 800, 600}, noFrame, {0, 0, 800, 600}},
        {{1920, 0, 1024, 768}, frame, {2032, 97, 800, 600}},
    };
    for (const auto &each : cases) {
        const ScreenRect placed = FirstWindowPlace(800, 600, each.available, each.frame);
        EXPECT_EQ(placed, each.expected) << each.available.width << "x" << each.available.height;
        // The frame lies inside the available area.
        EXPECT_GE(placed.x - each.frame.left, each.available.x);
        EXPECT_GE(placed.y - each.frame.top, each.available.y);
        EXPECT_LE(placed.x + placed.width + each.frame.right, each.available.x + each.available.width);
        EXPECT_LE(placed.y + placed.height + each.frame.bottom, each.available.y + each.available.height);
    }
}

TEST(WindowPlacementTest, ARememberedPlaceIsPulledOntoTheScreen) {
    const ScreenRect screen{0, 0, 1280, 800};
    const struct {
        ScreenRect remembered, expected;
    } cases[] = {{{100, 100, 900, 600}, {100, 100, 900, 600}},
                 {{-300, -50, 900, 600}, {0, 0, 900, 600}},
                 {{1000, 700, 900, 600}, {380, 200, 900, 600}},
                 {{3000, 100, 2000, 1500}, {0, 0, 1280, 800}}};
    for (const auto &each : cases) EXPECT_EQ(KeepWindowOnScreen(each.remembered, screen, {}), each.expected);
}

TEST(ViewGeometryTest, ThePanelRisesOnlyAsFarAsAShortClientAreaNeeds) {
    const struct {
        uint32_t clientHeight, rise;
    } cases[] = {{578, 0}, {564, 0}, {563, 1}, {540, 24}, {476, 88}, {300, 88}, {0, 88}};
    for (const auto &each : cases) EXPECT_EQ(PanelRise(each.clientHeight, 20), each.rise) << each.clientHeight;
}

}  // namespace
