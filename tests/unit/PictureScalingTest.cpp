// SPDX-License-Identifier: GPL-3.0-or-later
// Nearest scaling of pictures: the photo library's own result, the fitted
// sizes, and the three bytes per pixel of every scaled picture.
#include <IL/il.h>
#include <IL/ilu.h>
#include <gtest/gtest.h>

#include "PhotoLibrary.h"
#include "PictureScaling.h"
#include "TestSupport.h"

namespace {

// The library's nearest scaling of the picture, as packed rows.
std::vector<uint8_t> ScaleThroughLibraryAlone(const Image &picture, uint32_t width, uint32_t height) {
    // These tests have no fixture to start the library, so the helper does it before its first
    // DevIL call.
    InitPhotoLibrary();
    std::vector<uint8_t> rgb = PackedRgbRows(picture);
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    ilTexImage(picture.Width(), picture.Height(), 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    // The filter is library state that iluScale reads, so it must be set first.
    iluImageParameter(ILU_FILTER, ILU_NEAREST);
    iluScale(width, height, 1);
    // ilGetData points into the bound image's own memory, so the bytes are copied out before the
    // image is deleted. The cast makes the product use size_t instead of 32 bits.
    std::vector<uint8_t> scaled(ilGetData(), ilGetData() + static_cast<size_t>(width) * height * 3);
    ilDeleteImages(1, &id);
    return scaled;
}

}  // namespace

TEST(PictureScaling, GivesTheLibrarysNearestScaling) {
    struct Case {
        uint32_t width, height, newWidth, newHeight;
    } cases[] = {{37, 23, 11, 7}, {11, 7, 37, 23}, {1, 9, 3, 2}, {9, 1, 2, 3}, {64, 48, 63, 47}, {5, 5, 5, 4}};
    for (const Case &c : cases) {
        const Image original = MakeRandomImage(c.width, c.height, c.width * 7 + c.height);
        Image scaled;
        ASSERT_TRUE(CopyScaled(original, c.newWidth, c.newHeight, scaled));
        Image resized;
        // ScalePicture changes its argument, so it works on a copy and the original stays usable
        // for the reference.
        resized.CopyFrom(original);
        ScalePicture(resized, c.newWidth, c.newHeight);
        const std::vector<uint8_t> expected = ScaleThroughLibraryAlone(original, c.newWidth, c.newHeight);
        EXPECT_EQ(PackedRgbRows(scaled), expected) << c.width << "x" << c.height << " to " << c.newWidth;
        EXPECT_EQ(PackedRgbRows(resized), expected) << c.width << "x" << c.height << " to " << c.newWidth;
        EXPECT_EQ(scaled.BytesPerPixel(), 3);
    }
}

TEST(PictureScaling, FourBytePicturesScaleToThreeBytes) {
    Image picture;
    picture.CreateWithAlpha(2, 2);
    picture.PutPixel(0, 0, 10, 0, 0);
    picture.PutPixel(1, 0, 20, 0, 0);
    picture.PutPixel(0, 1, 30, 0, 0);
    picture.PutPixel(1, 1, 40, 0, 0);
    // Doubling each side turns every source pixel into a 2 x 2 block, so the four corners must
    // still hold 10, 20, 30 and 40.
    ScalePicture(picture, 4, 4);
    ASSERT_EQ(picture.Width(), 4u);
    EXPECT_EQ(picture.BytesPerPixel(), 3);
    EXPECT_EQ(picture.ReadPixel(0, 0).red, 10);
    EXPECT_EQ(picture.ReadPixel(3, 0).red, 20);
    EXPECT_EQ(picture.ReadPixel(0, 3).red, 30);
    EXPECT_EQ(picture.ReadPixel(3, 3).red, 40);
}

TEST(PictureScaling, FitWithinShrinksKeepingProportionsAndNeverEnlarges) {
    struct Case {
        uint32_t width, height;
        int32_t maxWidth, maxHeight;
        uint32_t fitWidth, fitHeight;
    } cases[] = {
        {800, 600, 400, 300, 400, 300}, {200, 100, 400, 300, 200, 100}, {1000, 2000, 500, 500, 250, 500},
        {300, 200, 210, 210, 210, 140}, {100, 80, 210, 210, 100, 80},
    };
    // The tighter side decides: 1000 x 2000 within 500 x 500 allows 0.5 and 0.25, so 0.25 gives
    // 250 x 500. For 300 x 200 within 210 x 210 the factor is 0.7, giving 210 x 140.
    for (const Case &c : cases) {
        Image picture = MakeRandomImage(c.width, c.height, 3);
        FitPictureWithin(picture, c.maxWidth, c.maxHeight);
        EXPECT_EQ(picture.Width(), c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(picture.Height(), c.fitHeight) << c.width << "x" << c.height;
    }
}
