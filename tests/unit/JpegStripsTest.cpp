// SPDX-License-Identifier: GPL-3.0-or-later
// A JPEG encoded in two strips at once and joined at a restart marker: the
// same file libjpeg writes in one piece with that restart interval, and
// the same pixels as a plain encode.
#include <gtest/gtest.h>

#include <random>

#include "JpegStrips.h"
#include "PhotoCodecs.h"
#include "PhotoFixtures.h"
#include "PhotoFile.h"
#include "TestSupport.h"

namespace {

// A photo-like picture: smooth washes with grain, so blocks differ.
Image MakeGrainyPicture(uint32_t width, uint32_t height, uint8_t bytesPerPixel) {
    Image picture;
    if (bytesPerPixel == 4)
        picture.CreateWithAlpha(width, height);
    else
        picture.Create(width, height);
    std::mt19937 generator(width * 31 + height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const int grain = static_cast<int>(generator() % 21) - 10;
            auto channel = [grain](uint32_t base) { return static_cast<uint8_t>(std::clamp(static_cast<int>(base % 200) + 20 + grain, 0, 255)); };
            picture.PutPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), channel(x), channel(y), channel(x + y));
        }
    return picture;
}

std::vector<uint8_t> EncodePiece(const Image &picture, const JpegPiece &piece, int quality) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(EncodeJpegPiece(picture, piece, quality, bytes, error)) << error;
    return bytes;
}

Image Decode(const std::vector<uint8_t> &bytes) {
    Image picture;
    std::string error;
    EXPECT_EQ(DecodeJpeg(bytes.data(), bytes.size(), picture, error), DecodeResult::Done) << error;
    return picture;
}

}  // namespace

TEST(JpegStrips, JoinedStripsAreTheOnePieceFileWithTheSameRestarts) {
    // Sizes that are and are not whole blocks, three and four bytes a
    // pixel, and a restart interval shorter than a strip (so that the
    // markers inside the bottom strip are numbered on).
    struct Case {
        uint32_t width, height;
        uint8_t bytesPerPixel;
        uint32_t intervalRows;  // 0: as PlanJpegStrips chooses
    } cases[] = {
        {64, 64, 3, 0}, {61, 77, 3, 0}, {100, 33, 4, 0}, {48, 16 * 40 + 5, 3, 3}, {17, 16 * 23, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Image picture = MakeGrainyPicture(c.width, c.height, c.bytesPerPixel);
        std::optional<JpegStripPlan> plan = PlanJpegStrips(c.width, c.height, 16, 16);
        ASSERT_TRUE(plan);
        if (c.intervalRows) {
            // Cut after a whole number of shorter intervals instead.
            const uint32_t mcusPerRow = (c.width + 15) / 16, cut = c.intervalRows * 5 * 16;
            plan->top = {0, cut, c.intervalRows * mcusPerRow};
            plan->bottom = {cut, c.height - cut, c.intervalRows * mcusPerRow};
        }
        EXPECT_EQ(plan->top.rowCount % 16, 0u);
        EXPECT_EQ(plan->top.rowCount + plan->bottom.rowCount, c.height);
        std::vector<uint8_t> joined;
        ASSERT_TRUE(JoinJpegStrips(EncodePiece(picture, plan->top, 92), EncodePiece(picture, plan->bottom, 92), c.height,
                                   joined));
        const std::vector<uint8_t> onePiece = EncodePiece(picture, {0, c.height, plan->top.restartInterval}, 92);
        EXPECT_EQ(joined, onePiece);
        // And the pixels of a plain encode, without restart markers.
        const Image plain = Decode(EncodePiece(picture, {0, c.height, 0}, 92));
        EXPECT_EQ(PackedRgbRows(Decode(joined)), PackedRgbRows(plain));
    }
}

TEST(JpegStrips, PlansOnlyWhereACutFitsTheRestartInterval) {
    EXPECT_FALSE(PlanJpegStrips(100, 16, 16, 16)) << "one row of blocks";
    EXPECT_FALSE(PlanJpegStrips(0, 100, 16, 16));
    // 6000 x 4000: 375 blocks a row, 250 rows; the cut after 125.
    const std::optional<JpegStripPlan> plan = PlanJpegStrips(6000, 4000, 16, 16);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->top.rowCount, 2000u);
    EXPECT_EQ(plan->top.restartInterval, 125u * 375u);
    // So wide that one row of blocks exceeds the 16-bit interval.
    EXPECT_FALSE(PlanJpegStrips(16 * 70000, 64, 16, 16));
    // Wide: the interval is cut to what 16 bits hold, the cut on it.
    const std::optional<JpegStripPlan> wide = PlanJpegStrips(16 * 5000, 16 * 100, 16, 16);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->top.restartInterval, 13u * 5000u);
    EXPECT_EQ(wide->top.rowCount, 16u * 52u);
}

TEST(JpegStrips, RefusesWhatIsNotAStripLibjpegWrote) {
    const Image picture = MakeGrainyPicture(32, 32, 3);
    const std::vector<uint8_t> strip = EncodePiece(picture, {0, 16, 2}, 80);
    std::vector<uint8_t> joined;
    const std::vector<uint8_t> cut(strip.begin(), strip.begin() + 40), text = {'n', 'o', 't', ' ', 'j', 'p', 'g'};
    EXPECT_FALSE(JoinJpegStrips(cut, strip, 32, joined));
    EXPECT_FALSE(JoinJpegStrips(strip, text, 32, joined));
    EXPECT_FALSE(JoinJpegStrips(strip, {}, 32, joined));
}

TEST(JpegStrips, ASavedLargePhotoHasThePixelsOfAPlainEncode) {
    // Large enough to be cut: through SavePhoto and back.
    const Image picture = MakeGrainyPicture(700, 500, 3);
    TempFolder folder;
    ASSERT_TRUE(SaveTestPhoto(picture, folder.File("large.jpg")));
    const std::vector<uint8_t> saved = ReadFileBytes(folder.File("large.jpg"));
    EXPECT_EQ(PackedRgbRows(Decode(saved)), PackedRgbRows(Decode(EncodeTestJpeg(picture, kJpegQuality))));
}
