// SPDX-License-Identifier: GPL-3.0-or-later
// The view commands on a window's state without a window: zooming past
// "fit" and back, actual size, panning, the zoom level on the status bar
// and the one place that chooses the picture shown.
#include <gtest/gtest.h>

#include "MainButtonActions.h"
#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "TestSupport.h"
#include "ViewCommands.h"

namespace {

Colour At(const Image &picture, int32_t x, int32_t y) {
    Colour colour = picture.ReadPixel(x, y);
    colour.alpha = 0;
    return colour;
}

// A 2400 x 1800 photo in an 800 x 578 client area with a 20-pixel status
// bar: the room is 560 x 508 and the fitted view 560 x 420 (scale 0.2333).
class ViewCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.statusBar.Create(30, 20);
        ResizeClientArea(state, 800, 578);
        state.working = MakeRandomImage(2400, 1800, 3);
        state.backup = MakeRandomImage(2400, 1800, 4);
        ASSERT_TRUE(RebuildView(state));
    }
    MainWindowState state;
};

TEST_F(ViewCommandsTest, ZoomsPastTheFitToActualSizeAndBack) {
    EXPECT_EQ(state.display.Width(), 560u);
    EXPECT_EQ(state.zoomText, "23%");
    ASSERT_TRUE(ZoomViewIn(state));
    EXPECT_DOUBLE_EQ(state.scale, 0.25);
    EXPECT_EQ(state.display.Width(), 560u);  // only the room's width is built
    EXPECT_EQ(state.display.Height(), 450u);

    ASSERT_TRUE(ShowActualSize(state));
    EXPECT_EQ(state.zoomText, "100%");
    ASSERT_EQ(state.display.Width(), 560u);
    ASSERT_EQ(state.display.Height(), 508u);
    // Centred on the photo's middle: the corner shows photo pixel (920, 646).
    EXPECT_EQ(At(state.display, 0, 0), At(state.working, 920, 646));
    EXPECT_EQ(At(state.display, 559, 507), At(state.working, 1479, 1153));
    EXPECT_FALSE(ShowActualSize(state));

    for (int i = 0; i < 10; ++i) ZoomViewIn(state);
    EXPECT_DOUBLE_EQ(state.scale, 8.0);
    EXPECT_FALSE(ZoomViewIn(state));
    int steps = 0;
    while (ZoomViewOut(state) && state.scale > 0) ++steps;
    EXPECT_EQ(steps, 10);  // 6, 4, 3, 2, 1.5, 1, 2/3, 1/2, 1/3, 1/4, then the fit
    EXPECT_EQ(state.scale, 0);
    EXPECT_EQ(state.zoom, kZoomStart);
    EXPECT_EQ(state.display.Width(), 560u);
    EXPECT_EQ(state.display.Height(), 420u);
}

TEST_F(ViewCommandsTest, BelowTheFitTheMenuTakesThePanelsSteps) {
    CarryOutButtonAction(state, kZoomOutSlot);
    CarryOutButtonAction(state, kZoomOutSlot);
    EXPECT_FLOAT_EQ(state.zoom, 0.8f);
    ASSERT_TRUE(ZoomViewIn(state));
    EXPECT_FLOAT_EQ(state.zoom, 0.9f);
    ASSERT_TRUE(ZoomViewIn(state));
    EXPECT_FLOAT_EQ(state.zoom, kZoomStart);
    EXPECT_EQ(state.scale, 0);
    ASSERT_TRUE(ZoomViewIn(state));
    EXPECT_DOUBLE_EQ(state.scale, 0.25);
    // Beyond the fit the panel's buttons step as the menu does.
    CarryOutButtonAction(state, kZoomInSlot);
    EXPECT_DOUBLE_EQ(state.scale, 1.0 / 3);
    CarryOutButtonAction(state, kZoomOutSlot);
    CarryOutButtonAction(state, kZoomOutSlot);
    EXPECT_EQ(state.scale, 0);
    EXPECT_EQ(state.zoom, kZoomStart);
    ASSERT_TRUE(ShowActualSize(state));
    ASSERT_TRUE(FitView(state));
    EXPECT_EQ(state.display.Width(), 560u);
}

TEST_F(ViewCommandsTest, PansWithinThePhotoOnly) {
    EXPECT_FALSE(PanView(state, 50, 0));  // the fitted view shows all of it
    ASSERT_TRUE(ShowActualSize(state));
    ASSERT_TRUE(PanView(state, 100, -40));
    EXPECT_EQ(state.centre, (ViewCentre{1100, 940}));
    EXPECT_EQ(At(state.display, 0, 0), At(state.working, 820, 686));
    ASSERT_TRUE(PanView(state, 5000, 5000));
    EXPECT_EQ(state.centre, (ViewCentre{280, 254}));
    EXPECT_EQ(At(state.display, 0, 0), At(state.working, 0, 0));
    EXPECT_FALSE(PanView(state, 10, 10));
    // Zooming keeps the photo point under the pointer: here the corner.
    double offsetX = 0, offsetY = 0;
    OffsetFromRoomMiddle(state, 180, 30, offsetX, offsetY);
    EXPECT_EQ(offsetX, -280);
    EXPECT_EQ(offsetY, -254);
    ASSERT_TRUE(ZoomViewIn(state, offsetX, offsetY));
    EXPECT_EQ(At(state.display, 0, 0), At(state.working, 0, 0));
    EXPECT_EQ(At(state.display, 2, 2), At(state.working, 1, 1));
}

TEST_F(ViewCommandsTest, ThePictureShownIsChosenInOnePlace) {
    Image preview = MakeRandomImage(2400, 1800, 9);
    ASSERT_TRUE(ShowActualSize(state));
    const auto Corner = [&] { return At(state.display, 0, 0); };
    EXPECT_EQ(Corner(), At(state.working, 920, 646));
    state.showingKept = true;
    RebuildView(state);
    EXPECT_EQ(&ShownPicture(state), &state.backup);
    EXPECT_EQ(Corner(), At(state.backup, 920, 646));
    state.overridePicture = &preview;
    RebuildView(state);
    EXPECT_EQ(&ShownPicture(state), &preview);
    EXPECT_EQ(Corner(), At(preview, 920, 646));
    state.overridePicture = nullptr;
    state.showingKept = false;
    RebuildView(state);
    EXPECT_EQ(&ShownPicture(state), &state.working);
    EXPECT_EQ(Corner(), At(state.working, 920, 646));
}

TEST(ViewCommandsSmallPhotoTest, AFittingPhotoIsAtActualSizeWhenFitted) {
    MainWindowState state;
    ResizeClientArea(state, 800, 578);
    EXPECT_FALSE(ZoomViewIn(state));  // no photo
    state.working = MakeRandomImage(100, 80, 1);
    ASSERT_TRUE(RebuildView(state));
    EXPECT_EQ(state.zoomText, "100%");
    EXPECT_FALSE(ShowActualSize(state));
    ASSERT_TRUE(ZoomViewIn(state));
    EXPECT_EQ(state.display.Width(), 150u);
    EXPECT_EQ(state.display.Height(), 120u);
    EXPECT_EQ(state.zoomText, "150%");
}

}  // namespace
