// SPDX-License-Identifier: GPL-3.0-or-later
// The photo pixel under a point of the client area, checked against what
// the composed window shows there, fitted, zoomed and panned.
#include <gtest/gtest.h>

#include <optional>

#include "MainWindowView.h"
#include "TestSupport.h"
#include "ViewCommands.h"
#include "ViewGeometry.h"
#include "ViewPhotoPixel.h"

namespace {

Colour At(const Image &picture, uint32_t x, uint32_t y) {
    Colour colour = picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
    colour.alpha = 0;
    return colour;
}

// A 2400 x 1800 photo of random colours in an 800 x 578 client area with a
// 20-pixel status bar: fitted, it shows at 560 x 420 from (180, 74).
class ViewPhotoPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.statusBar.Create(30, 20);
        ResizeClientArea(state, 800, 578);
        state.working = MakeRandomImage(2400, 1800, 9);
        ASSERT_TRUE(RebuildView(state));
    }

    // Every shown pixel maps to the photo pixel of its colour, and the
    // points just outside the shown photo map to nothing.
    void ExpectMapsWhatIsShown(const char *what) {
        ComposeWindow(state);
        const PhotoPosition corner =
            PlacePhoto(state.backBuffer.Width(), state.backBuffer.Height(), {state.display.Width(), state.display.Height()});
        const uint32_t left = static_cast<uint32_t>(corner.left), top = static_cast<uint32_t>(corner.top);
        const uint32_t right = left + state.display.Width(), bottom = top + state.display.Height();
        int wrong = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = left; x < right; ++x) {
                const std::optional<PhotoPixel> pixel = PhotoPixelAt(state, x + 0.5, y + 0.5);
                if (pixel && At(state.working, pixel->x, pixel->y) == At(state.backBuffer, x, y)) continue;
                if (++wrong <= 3) ADD_FAILURE() << what << ": client point (" << x << ", " << y << ")";
            }
        EXPECT_EQ(wrong, 0) << what;
        const double l = left, t = top, r = right, b = bottom;
        for (auto [x, y] : {std::pair{l - 0.5, t}, {l, t - 0.5}, {r, b - 1}, {r - 1, b}, {60.0, 300.0}})
            EXPECT_EQ(PhotoPixelAt(state, x, y), std::nullopt) << what << ": (" << x << ", " << y << ")";
    }

    MainWindowState state;
};

}  // namespace

TEST_F(ViewPhotoPixelTest, GivesThePixelTheViewShowsThere) {
    ExpectMapsWhatIsShown("fitted");
    EXPECT_EQ(PhotoPixelAt(state, 180, 74), (PhotoPixel{0, 0}));

    ASSERT_TRUE(ZoomViewOut(state));
    ExpectMapsWhatIsShown("fitted, zoomed out");
    ASSERT_TRUE(FitView(state));

    ASSERT_TRUE(ShowActualSize(state));
    ExpectMapsWhatIsShown("actual size");
    ASSERT_TRUE(PanView(state, 700, -350));
    ExpectMapsWhatIsShown("actual size, panned");
    for (int i = 0; i < 3; ++i) ZoomViewIn(state, 100, -40);
    ExpectMapsWhatIsShown("300 %, zoomed about a point");
    ASSERT_TRUE(PanView(state, -100000, -100000));
    ExpectMapsWhatIsShown("300 %, at the bottom-right corner");
}

TEST_F(ViewPhotoPixelTest, NothingWithoutAPhoto) {
    MainWindowState empty;
    empty.statusBar.Create(30, 20);
    ResizeClientArea(empty, 800, 578);
    EXPECT_EQ(PhotoPixelAt(empty, 400, 300), std::nullopt);
}
