// SPDX-License-Identifier: GPL-3.0-or-later
// Composing the main window without a window: frame, photo, status bar,
// status line, buttons and the filtering sign; and the buttons' actions
// with no photo loaded.
#include <gtest/gtest.h>

#include "MainButtonActions.h"
#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "PixelMemory.h"
#include "StatusText.h"
#include "TestSupport.h"

namespace {

// Alpha is 0 in both colours because At clears it before a comparison; any other value here would
// make every match against them fail.
const Colour kWhite{255, 255, 255, 0}, kBlack{0, 0, 0, 0};

Image Uniform(uint32_t width, uint32_t height, uint8_t red, uint8_t green, uint8_t blue) {
    Image picture;
    picture.Create(width, height);
    for (uint32_t x = 0; x < width; ++x)
        for (uint32_t y = 0; y < height; ++y) picture.PutPixel(x, y, red, green, blue);
    return picture;
}

// Clears alpha so that two pixels compare by red, green and blue alone, whatever the back buffer
// or the photo holds in the fourth byte.
Colour At(const Image &picture, int32_t x, int32_t y) {
    Colour colour = picture.ReadPixel(x, y);
    colour.alpha = 0;
    return colour;
}

// An 800 x 578 client area with a 30 x 20 status bar tile and no panel
// artwork (a white background), showing a 1120 x 840 photo at 560 x 420
// with its top-left corner at (180, 74).
class MainWindowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.statusBar = Uniform(30, 20, 10, 200, 30);
        ResizeClientArea(state, 800, 578);
        state.working = MakeRandomImage(1120, 840, 5);
        state.photoPath = "/photos/wide.png";
        // RebuildView comes last because it fills the display picture and the status text from the
        // working picture, the path and the client size set above. If it fails, the fatal
        // assertion keeps the test body from running on a half-built state.
        ASSERT_TRUE(RebuildView(state));
    }
    MainWindowState state;
};

TEST_F(MainWindowViewTest, DrawsTheFramedPhotoOverTheBackground) {
    ComposeWindow(state);
    const Image &shown = state.backBuffer;
    // The photo's first and last pixels pin both position and size: column 180 + 559 = 739 and row
    // 74 + 419 = 493.
    EXPECT_EQ(At(shown, 180, 74), At(state.display, 0, 0));
    EXPECT_EQ(At(shown, 739, 493), At(state.display, 559, 419));
    // The frame is one pixel wide, on columns 179 and 740 and rows 73 and 494. The four corners
    // are tried, then one point each on the top and right edges.
    for (auto [x, y] : {std::pair{179, 73}, {740, 73}, {179, 494}, {740, 494}, {460, 73}, {740, 300}})
        EXPECT_EQ(At(shown, x, y), kBlack) << x << ", " << y;
    // Points just beyond the frame's corners, and one farther out, must still show the background,
    // so a thicker frame fails here.
    for (auto [x, y] : {std::pair{178, 72}, {741, 495}, {741, 73}, {179, 495}, {746, 500}})
        EXPECT_EQ(At(shown, x, y), kWhite) << x << ", " << y;
}

TEST_F(MainWindowViewTest, TilesTheStatusBarAcrossTheBottom) {
    ComposeWindow(state);
    const Colour tile = At(state.statusBar, 0, 0);
    // Tiles of 30 columns fill 0 to 779; the one starting at 780 has room for only 20 columns, and
    // 799 checks that it is drawn cut off, not left out.
    for (int32_t x : {0, 400, 780, 799}) {
        EXPECT_EQ(At(state.backBuffer, x, 577), tile) << x;
        EXPECT_EQ(At(state.backBuffer, x, 558), tile) << x;
    }
    // The bar takes rows 558 to 577, the last 20 of 578, so row 557 is still background.
    EXPECT_EQ(At(state.backBuffer, 799, 557), kWhite);
}

TEST_F(MainWindowViewTest, StatusLineNamesThePhotoAndItsSize) {
    EXPECT_EQ(state.statusText, "/photos/wide.png - 1120x840 ");
    Image picture;
    picture.Create(3, 2);
    // The path alone has 405 characters. The cut falls inside it, so no part of the picture size
    // is left in the text.
    const std::string longPath = "/" + std::string(400, 'n') + ".png";
    const std::string text = FormatStatusText(longPath, picture);
    EXPECT_EQ(text.size(), kStatusTextLength);
    EXPECT_EQ(text, longPath.substr(0, kStatusTextLength));
}

TEST_F(MainWindowViewTest, FilteringSignSitsInTheMiddleOfThePhoto) {
    state.filtering = Uniform(40, 20, 250, 0, 0);
    state.filteringSign = true;
    ComposeWindow(state);
    // Works out to (440, 274), the corner that leaves equal margins around a 40 x 20 sign.
    const int32_t left = 180 + (560 - 40) / 2, top = 74 + (420 - 20) / 2;
    EXPECT_EQ(At(state.backBuffer, left, top), At(state.filtering, 0, 0));
    EXPECT_EQ(At(state.backBuffer, left + 39, top + 19), At(state.filtering, 0, 0));
    EXPECT_EQ(At(state.backBuffer, left - 1, top), At(state.display, left - 181, top - 74));
    state.filteringSign = false;
    // Composing again is enough to remove the sign: the photo's pixels return without another
    // RebuildView.
    ComposeWindow(state);
    EXPECT_EQ(At(state.backBuffer, left, top), At(state.display, left - 180, top - 74));
}

TEST_F(MainWindowViewTest, ButtonsShowTheirFaceForTheirState) {
    const Image normal = Uniform(24, 24, 1, 2, 3), pressed = Uniform(24, 24, 4, 5, 6);
    const MainButtonPlace &save = kMainButtons[kSaveSlot];
    // The first two faces are the same picture, so the test tells only the pressed face from the
    // rest.
    state.buttons.Place(kSaveSlot, save.x, save.y, &normal, &normal, &pressed);
    const int32_t x = static_cast<int32_t>(save.x) + 2, y = static_cast<int32_t>(save.y) + 2;
    ComposeWindow(state);
    EXPECT_EQ(At(state.backBuffer, x, y), At(normal, 0, 0));
    state.buttons.Poll(static_cast<uint32_t>(x), static_cast<uint32_t>(y), true);
    ComposeWindow(state);
    EXPECT_EQ(At(state.backBuffer, x, y), At(pressed, 0, 0));
}

TEST(MainButtonActionsTest, WithoutAPhotoOnlyTheZoomChanges) {
    MessageRecorder messages;
    MainWindowState state;
    ResizeClientArea(state, 800, 578);
    // Zoom in is skipped so that it cannot offset the zoom change the other nine slots leave
    // behind.
    for (int slot = 0; slot < 10; ++slot)
        if (slot != kZoomInSlot) CarryOutButtonAction(state, slot);
    EXPECT_FLOAT_EQ(state.zoom, 0.9f);
    EXPECT_FALSE(state.working.IsValid());
    EXPECT_FALSE(state.backup.IsValid());
    EXPECT_FALSE(state.display.IsValid());
    EXPECT_TRUE(state.statusText.empty());
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(RebuildView(state));
}

TEST(MainButtonActionsTest, TurnsBothPicturesOrNeither) {
    // The backup is larger than the working picture, so a memory limit can
    // let the working picture turn and stop the backup from turning.
    MainWindowState state;
    ResizeClientArea(state, 800, 578);
    state.working = MakeRandomImage(3, 2, 1);
    state.backup = MakeRandomImage(30, 20, 2);
    const Colour topRight = state.working.ReadPixel(2, 0);
    // Set only after both pictures exist, so it limits the turn and not their creation: 6 pixels
    // fit, 600 do not.
    SetPixelMemoryLimitForTesting(1000);
    CarryOutButtonAction(state, kRotateLeftSlot);
    // Lifts the limit before the second turn, which has to succeed; the setting belongs to no
    // object and would otherwise outlast this test.
    SetPixelMemoryLimitForTesting(0);
    EXPECT_EQ(state.working.Width(), 3u);
    EXPECT_EQ(state.working.ReadPixel(2, 0), topRight);
    EXPECT_EQ(state.backup.Width(), 30u);

    // With memory to spare the same action turns both: 3 x 2 becomes 2 x 3, and the old top-right
    // pixel arrives at the top left.
    CarryOutButtonAction(state, kRotateLeftSlot);
    EXPECT_EQ(state.working.Width(), 2u);
    EXPECT_EQ(state.working.ReadPixel(0, 0), topRight);
    EXPECT_EQ(state.backup.Width(), 20u);
}

}  // namespace
