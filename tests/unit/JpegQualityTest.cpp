// SPDX-License-Identifier: GPL-3.0-or-later
// The quality a JPEG was made with, read back from its tables.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "JpegQuality.h"
#include "PhotoFixtures.h"
#include "TestSupport.h"

// Encodes small pictures at known qualities and expects the estimate to return the same number,
// both from memory and from a file. Input that holds no readable tables, or is no regular file,
// must give an empty result instead of a guess.
TEST(JpegQuality, GivesBackTheQualityLibjpegWasAskedFor) {
    const Image picture = MakeCornerPicture(16, 16);
    // libjpeg scales its tables by 5000 / q below 50 and by 200 - 2q from there on, so 49, 50 and
    // 51 (102, 100 and 98 percent) straddle the change of formula.
    for (int quality : {1, 10, 49, 50, 51, 75, 85, 92, 95, 99, 100}) {
        const std::vector<uint8_t> jpeg = EncodeTestJpeg(picture, quality);
        EXPECT_EQ(EstimateJpegQuality(jpeg.data(), jpeg.size()), quality);
    }
}

TEST(JpegQuality, ReadsTheTablesBehindLargeMetadata) {
    std::vector<uint8_t> jpeg = EncodeTestJpeg(MakeCornerPicture(16, 16), 80);
    // A JPEG segment holds less than 64 KiB, so a profile of 200000 bytes is split over several
    // segments that must be passed over.
    WriteCameraMetadata(
        jpeg, {.orientation = 6, .withThumbnail = true, .withLocation = true, .icc = MakeTestIccProfile(200000)});
    TempFolder folder;
    WriteFileBytes(folder.File("camera.jpg"), jpeg);
    EXPECT_EQ(EstimateJpegQualityOfFile(folder.File("camera.jpg")), 80);
}

TEST(JpegQuality, NothingForWhatIsNoReadableJpeg) {
    const std::vector<uint8_t> jpeg = EncodeTestJpeg(MakeCornerPicture(16, 16), 80);
    // The start marker takes 2 bytes and libjpeg's JFIF segment 18, so the cut falls just before
    // the first table.
    const std::vector<uint8_t> cutBeforeTables(jpeg.begin(), jpeg.begin() + 20);
    const std::string text = "not a photo at all";
    EXPECT_EQ(EstimateJpegQuality(cutBeforeTables.data(), cutBeforeTables.size()), std::nullopt);
    EXPECT_EQ(EstimateJpegQuality(reinterpret_cast<const uint8_t *>(text.data()), text.size()), std::nullopt);
    EXPECT_EQ(EstimateJpegQuality(nullptr, 0), std::nullopt);
    EXPECT_EQ(EstimateJpegQualityOfFile("/nonexistent/photo.jpg"), std::nullopt);
    // A FIFO without a writer, saved over: answered at once, not waited on.
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
    EXPECT_EQ(EstimateJpegQualityOfFile(folder.File("pipe.jpg")), std::nullopt);
    EXPECT_EQ(EstimateJpegQualityOfFile(folder.Path()), std::nullopt) << "a folder";
}
