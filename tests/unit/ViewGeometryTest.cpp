// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the photo into the view, the zoom steps and the photo's place.
#include <gtest/gtest.h>

#include "ViewGeometry.h"
#include "ZoomSteps.h"

namespace {

// Runs the fitting, placing and zoom-step functions on plain numbers. The first test passes each
// size FitDisplaySize returns on to PlacePhoto, so a wrong size can also show as a wrong position.
// The second steps one float down and back up, and the lowest value it reaches is also a zoom in
// the first test's table.
TEST(ViewGeometryTest, FitsNeverEnlargesAndZoomsAfterFitting) {
    const struct {
        int32_t clientWidth, clientHeight, statusBar;
        uint32_t photoWidth, photoHeight;
        float zoom;
        DisplaySize shown;
        PhotoPosition at;
    } cases[] = {
        {800, 578, 20, 1120, 840, 1.0f, {560, 420}, {180, 74}},
        {800, 578, 20, 100, 80, 1.0f, {100, 80}, {410, 244}},
        {800, 578, 20, 100, 80, 0.09999993f, {9, 7}, {455, 280}},
        // Taller than wide: the height decides (508 / 2000 of 1000 wide).
        {800, 578, 20, 1000, 2000, 1.0f, {254, 508}, {333, 30}},
        // Width first, then the height from the narrowed picture.
        {800, 578, 20, 1120, 1200, 1.0f, {474, 508}, {223, 30}},
        {800, 578, 20, 1120, 840, 0.5f, {280, 210}, {320, 179}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(testing::Message() << each.photoWidth << "x" << each.photoHeight << " zoom " << each.zoom);
        // Sizes are cut to whole pixels after zooming: 100 x 80 at 0.09999993 comes just under 10
        // x 8, so 9 x 7 is expected.
        const DisplaySize shown = FitDisplaySize(each.clientWidth, each.clientHeight, each.statusBar, each.photoWidth,
                                                 each.photoHeight, each.zoom);
        EXPECT_EQ(shown.width, each.shown.width);
        EXPECT_EQ(shown.height, each.shown.height);
        const PhotoPosition at = PlacePhoto(each.clientWidth, each.clientHeight, shown);
        EXPECT_EQ(at.left, each.at.left);
        EXPECT_EQ(at.top, each.at.top);
    }
}

TEST(ViewGeometryTest, ZoomHasTenLevelsInSinglePrecision) {
    float zoom = kZoomStart;
    int stepsOut = 0;
    // Only nine of the twelve presses may succeed; the other three must return false at the limit.
    for (int press = 0; press < 12; ++press) stepsOut += ZoomOut(zoom) ? 1 : 0;
    EXPECT_EQ(stepsOut, 9);
    // Compared exactly, because repeated float steps land just below 0.1.
    EXPECT_EQ(zoom, 0.09999993f);
    int stepsIn = 0;
    for (int press = 0; press < 12; ++press) stepsIn += ZoomIn(zoom) ? 1 : 0;
    EXPECT_EQ(stepsIn, 9);
    EXPECT_EQ(zoom, 1.0f);
}

}  // namespace
