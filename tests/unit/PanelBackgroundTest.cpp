// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's background: where each tile lands and which wins.
#include <gtest/gtest.h>

#include "PanelBackground.h"
#include "TestSupport.h"

namespace {

// Each tile is one grey level, so a pixel tells which tile drew it.
enum Level : uint8_t {
    kRight = 10,
    kBottom = 20,
    kLeft = 30,
    kTop = 40,
    kTopRight = 50,
    kBottomRight = 60,
    kBottomLeft = 70,
    kStrip = 80,
    kSaveStrip = 90,
    kZoomStrip = 100,
    kWhite = 255,
};

Image Tile(uint32_t width, uint32_t height, uint8_t level) {
    Image tile;
    tile.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) tile.PutPixel(x, y, level, level, level);
    return tile;
}

constexpr uint32_t kWidth = 200, kHeight = 500, kStatusBar = 20;

class PanelBackgroundTest : public ::testing::Test {
protected:
    PanelArtwork Artwork() {
        return PanelArtwork{&strip, &topRight, &bottomRight, &bottomLeft, &top,
                            &right, &bottom,   &left,        &saveStrip,  &zoomStrip};
    }
    uint8_t LevelAt(int32_t x, int32_t y) const { return background.ReadPixel(x, y).red; }

    // Sizes that do not divide the window, so the last tile of a row is cut.
    Image right = Tile(4, 7, kRight), bottom = Tile(9, 3, kBottom), left = Tile(3, 6, kLeft), top = Tile(11, 5, kTop);
    Image topRight = Tile(8, 8, kTopRight), bottomRight = Tile(6, 6, kBottomRight),
          bottomLeft = Tile(7, 5, kBottomLeft);
    Image strip = Tile(30, 40, kStrip), saveStrip = Tile(25, 10, kSaveStrip), zoomStrip = Tile(25, 12, kZoomStrip);
    Image background;
};

}  // namespace

TEST_F(PanelBackgroundTest, TilesLandAtTheirPlacesLaterOnesOverEarlierOnes) {
    BuildBackground(background, Artwork(), kWidth, kHeight, kStatusBar);
    ASSERT_EQ(background.Width(), kWidth);
    ASSERT_EQ(background.Height(), kHeight);
    EXPECT_EQ(background.BytesPerPixel(), 4);
    struct Case {
        int32_t x, y;
        uint8_t level;
    } cases[] = {
        {100, 250, kWhite},       {199, 250, kRight},  // right edge, W - 4 .. W - 1
        {196, 250, kRight},       {195, 250, kWhite},
        {199, 499, kRight},                            // the edges run down through the status bar,
        {0, 499, kLeft},                               // to the last row (the last tile is cut)
        {100, 477, kBottom},                           // bottom: H - 3 - S = 477 .. 479
        {100, 479, kBottom},      {100, 480, kWhite},  // the status bar is not drawn here
        {100, 476, kWhite},       {2, 250, kLeft},     // left: 0 .. 2
        {3, 250, kWhite},         {100, 0, kTop},
        {100, 4, kTop},           {199, 2, kTopRight},  // the corners over the edges
        {192, 7, kTopRight},      {191, 2, kTop},
        {194, 474, kBottomRight},                         // H - 6 - S = 474
        {199, 479, kBottomRight}, {0, 475, kBottomLeft},  // H - 5 - S = 475
        {6, 479, kBottomLeft},    {0, 0, kStrip},         // the button panel over everything
        {29, 39, kStrip},         {30, 2, kTop},
        {10, 446, kSaveStrip},    {24, 455, kSaveStrip},
        {10, 374, kZoomStrip},    {24, 385, kZoomStrip},
        {2, 373, kLeft},          {10, 373, kWhite},
        {10, 386, kWhite},
    };
    for (const Case &c : cases) EXPECT_EQ(LevelAt(c.x, c.y), c.level) << c.x << "," << c.y;
}

TEST_F(PanelBackgroundTest, MissingTilesAreLeftOut) {
    Image empty;
    PanelArtwork artwork = Artwork();
    artwork.right = &empty;
    artwork.top = nullptr;
    artwork.strip = &empty;
    artwork.bottomRight = nullptr;
    BuildBackground(background, artwork, kWidth, kHeight, kStatusBar);
    EXPECT_EQ(LevelAt(199, 250), kWhite);
    EXPECT_EQ(LevelAt(100, 2), kWhite);
    EXPECT_EQ(LevelAt(199, 2), kTopRight);
    EXPECT_EQ(LevelAt(199, 476), kWhite);
    EXPECT_EQ(LevelAt(199, 479), kBottom);
    EXPECT_EQ(LevelAt(1, 10), kLeft);
    EXPECT_EQ(LevelAt(100, 478), kBottom);
}

TEST_F(PanelBackgroundTest, WindowSmallerThanTheTilesKeepsWhatFits) {
    BuildBackground(background, Artwork(), 20, 30, 0);
    ASSERT_EQ(background.Width(), 20u);
    EXPECT_EQ(LevelAt(0, 0), kStrip);
    EXPECT_EQ(LevelAt(19, 29), kStrip);
}
