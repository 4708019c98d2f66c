// SPDX-License-Identifier: GPL-3.0-or-later
// Turning stored pixels upright by the EXIF orientation: every one of the
// eight values against the shown picture worked out pixel by pixel.
#include <gtest/gtest.h>

#include "PhotoFixtures.h"
#include "PhotoOrientation.h"
#include "TestSupport.h"

namespace {

// The stored pixel (column, row) shown at (x, y), as the EXIF standard
// defines the orientations: stored width sw, stored height sh.
struct StoredPlace {
    uint32_t column, row;
};
StoredPlace ShownFrom(int orientation, uint32_t x, uint32_t y, uint32_t sw, uint32_t sh) {
    switch (orientation) {
        case 2: return {sw - 1 - x, y};
        case 3: return {sw - 1 - x, sh - 1 - y};
        case 4: return {x, sh - 1 - y};
        case 5: return {y, x};
        case 6: return {y, sh - 1 - x};
        case 7: return {sw - 1 - y, sh - 1 - x};
        case 8: return {sw - 1 - y, x};
        default: return {x, y};
    }
}

}  // namespace

TEST(PhotoOrientation, EveryValueShowsThePictureAsTheStandardDefines) {
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (auto [width, height] : {std::pair{5u, 3u}, std::pair{4u, 4u}, std::pair{1u, 6u}}) {
            const Image stored = MakeCornerPicture(width, height);
            Image shown = ExactCopyOf(stored);
            ASSERT_TRUE(MakeUpright(shown, OrientationFromTag(orientation)));
            const bool quarter = orientation >= 5;
            ASSERT_EQ(shown.Width(), quarter ? height : width) << orientation;
            ASSERT_EQ(shown.Height(), quarter ? width : height) << orientation;
            for (uint32_t y = 0; y < shown.Height(); ++y)
                for (uint32_t x = 0; x < shown.Width(); ++x) {
                    const StoredPlace from = ShownFrom(orientation, x, y, width, height);
                    ASSERT_EQ(shown.ReadPixel(x, y), stored.ReadPixel(from.column, from.row))
                        << "orientation " << orientation << " at " << x << "," << y;
                }
        }
}

TEST(PhotoOrientation, ValuesOutsideTheStandardCountAsUpright) {
    for (long value : {0L, 9L, -1L, 65535L}) EXPECT_EQ(OrientationFromTag(value), PhotoOrientation::Upright);
}
