// SPDX-License-Identifier: GPL-3.0-or-later
// The tiled quarter turns against their plain forms: the same geometry,
// name and bytes (row padding included) for sizes that do and do not fill
// whole tiles, and for 4-byte pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "Rotation.h"
#include "TestSupport.h"

namespace {

// The geometry is asserted first because the byte comparison below reads both pictures with one
// length. A failed assertion leaves only this helper, not the calling test.
void ExpectSamePicture(const Image &expected, const Image &actual, const std::string &what) {
    ASSERT_EQ(actual.Width(), expected.Width()) << what;
    ASSERT_EQ(actual.Height(), expected.Height()) << what;
    ASSERT_EQ(actual.Stride(), expected.Stride()) << what;
    ASSERT_EQ(actual.BytesPerPixel(), expected.BytesPerPixel()) << what;
    // Equal stride and height make the expected byte count valid for the actual picture as well.
    EXPECT_EQ(std::memcmp(expected.Pixels(), actual.Pixels(), expected.ByteCount()), 0) << what;
}

// Both functions turn the picture in place and report success, so each needs its own copy of the
// source.
struct TurnPair {
    const char *name;
    bool (*fast)(Image &);
    bool (*plain)(Image &);
};

const TurnPair kTurns[] = {{"left", TurnLeft, TurnLeftPlain}, {"right", TurnRight, TurnRightPlain}};

}  // namespace

TEST(RotationFast, MatchesPlainOnSizesInAndAcrossTiles) {
    std::mt19937 generator(151);
    // The sides lie at 64, one below, one above and a little past twice 64, and single rows and
    // columns are included. Unequal sides reveal swapped width and height.
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1},   {1, 130}, {130, 1}, {2, 3},   {64, 64},
                                                   {65, 63}, {63, 65}, {129, 7}, {7, 129}, {131, 67}};
    for (const TurnPair &turn : kTurns)
        for (const auto &[width, height] : sizes)
            for (uint8_t bytesPerPixel : {3, 4}) {
                const Image original = MakeRandomBytesImage(width, height, bytesPerPixel, generator);
                // Turning replaces the picture, so the original stays untouched and both forms
                // start from the same bytes.
                Image expected = ExactCopyOf(original), actual = ExactCopyOf(original);
                // Success is required of both forms: if each failed and left its copy alone, the
                // comparison would still find them equal.
                ASSERT_TRUE(turn.plain(expected));
                ASSERT_TRUE(turn.fast(actual));
                ExpectSamePicture(expected, actual,
                                  std::string(turn.name) + " " + std::to_string(width) + "x" + std::to_string(height) +
                                      " of " + std::to_string(bytesPerPixel) + " bytes");
            }
}

TEST(RotationFast, MatchesPlainOnAPictureLargeEnoughForTwoThreads) {
    std::mt19937 generator(152);
    // One source serves both directions, since only copies are turned. Its 701 x 613 pixels need a
    // padding byte in each row, before the turn (2103 bytes) and after it (1839).
    const Image original = MakeRandomBytesImage(701, 613, 3, generator);
    for (const TurnPair &turn : kTurns) {
        Image expected = ExactCopyOf(original), actual = ExactCopyOf(original);
        ASSERT_TRUE(turn.plain(expected));
        ASSERT_TRUE(turn.fast(actual));
        ExpectSamePicture(expected, actual, std::string(turn.name) + " 701x613");
    }
}
