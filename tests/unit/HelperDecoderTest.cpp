// SPDX-License-Identifier: GPL-3.0-or-later
// The DevIL helper process: pictures come back exactly as DevIL reads them
// in this process, and every damaged file becomes one plain reason, with
// this process alive and the picture as it was.
#include <IL/il.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "HelperDecoder.h"
#include "PixelMemory.h"
#include "TestSupport.h"

namespace {

// Checks a decoder that runs DevIL in another process against DevIL called directly in this one.
// Pictures are written by SaveWithDevil or taken from the test data, go through DecodeWithHelper,
// and are compared as packed red, green, blue rows from the top, so padding and storage order play
// no part. The failure tests compare the reason text and check that the caller's picture was not
// changed. Two tests alter settings that outlive them, the pixel memory limit and the helper's
// path, and must put them back.
constexpr const char *kDamaged = "the file is damaged or not supported";

// Saves the picture with DevIL alone, in the format of the name.
void SaveWithDevil(const Image &picture, const std::string &path) {
    std::vector<uint8_t> rgb;
    // Counts down from the last row and stops after row 0 without the unsigned value wrapping:
    // height 5 gives rows 4, 3, 2, 1, 0. ilTexImage takes its data bottom row first, so a loop
    // from the top would save the picture upside down.
    for (uint32_t y = picture.Height(); y-- > 0;)
        for (uint32_t x = 0; x < picture.Width(); ++x) {
            const Colour colour = picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    ilInit();
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    ilTexImage(picture.Width(), picture.Height(), 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    // Without this ilSaveImage refuses a name that exists, and the lossless test saves the same
    // name once for each width.
    ilEnable(IL_FILE_OVERWRITE);
    // ASSERT_TRUE leaves only this function, not the calling test, and compiles here because the
    // function returns void.
    ASSERT_TRUE(ilSaveImage(path.c_str())) << path;
    ilDeleteImages(1, &id);
}

// What DevIL in this process reads from the file: red, green, blue rows,
// top row first.
std::vector<uint8_t> ReadWithDevil(const std::string &path, uint32_t &width, uint32_t &height) {
    ilInit();
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    // Both calls must come before ilLoadImage, which turns the rows as it loads.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    std::vector<uint8_t> rgb;
    // If either step fails the result stays empty and width and height keep the caller's values,
    // so callers test for an empty result first.
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE)) {
        width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
        height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
        // The origin is asked of the picture itself, so the rows come out top first either way.
        // With height 4 and a lower-left origin, row 0 is copied from memory row 3.
        const bool topRowFirst = ilGetInteger(IL_IMAGE_ORIGIN) != IL_ORIGIN_LOWER_LEFT;
        const uint8_t *data = ilGetData();
        for (uint32_t row = 0; row < height; ++row) {
            const uint8_t *from = data + static_cast<size_t>(topRowFirst ? row : height - 1 - row) * width * 3;
            rgb.insert(rgb.end(), from, from + static_cast<size_t>(width) * 3);
        }
    }
    // The data pointer belongs to DevIL's bound image, so the rows have to be copied out before
    // this call.
    ilDeleteImages(1, &id);
    return rgb;
}

}  // namespace

TEST(HelperDecoder, LosslessFormatsComeBackPixelForPixel) {
    // Odd sizes and both row orders: TGA and BMP store the bottom row first.
    TempFolder folder;
    // Rows of 1, 7 and 33 pixels take 3, 21 and 99 bytes, none a multiple of four, so a format
    // that pads its rows has to have the padding removed again.
    for (const char *extension : {".tga", ".bmp", ".pcx", ".sgi", ".psd", ".ppm", ".png", ".tif"})
        for (uint32_t width : {1u, 7u, 33u}) {
            const Image original = MakeRandomImage(width, 5, width * 3);
            const std::string path = folder.File(std::string("photo") + extension);
            SaveWithDevil(original, path);
            Image decoded;
            std::string error;
            ASSERT_TRUE(DecodeWithHelper(path, decoded, error)) << extension << ": " << error;
            EXPECT_EQ(decoded.BytesPerPixel(), 3);
            EXPECT_EQ(PackedRgbRows(decoded), PackedRgbRows(original)) << extension << " width " << width;
        }
}

TEST(HelperDecoder, GivesWhatDevilInThisProcessGives) {
    // Lossy, paletted and 16-bit samples: DevIL's own conversion decides.
    for (const char *name : {"rocket.jpg", "palette_color.png", "foo3x5x4indexed.png", "damaged/tiny-48x32.jpg"}) {
        uint32_t width = 0, height = 0;
        const std::vector<uint8_t> expected = ReadWithDevil(TestDataPath(name), width, height);
        // Stops here when DevIL itself cannot read the sample, as there would be nothing to
        // compare with.
        ASSERT_FALSE(expected.empty()) << name;
        Image decoded;
        std::string error;
        ASSERT_TRUE(DecodeWithHelper(TestDataPath(name), decoded, error)) << name << ": " << error;
        EXPECT_EQ(decoded.Width(), width) << name;
        EXPECT_EQ(decoded.Height(), height) << name;
        EXPECT_EQ(PackedRgbRows(decoded), expected) << name;
    }
}

// A TGA file has no signature at its start, so under a .jpg name it decodes only if its contents
// are examined and the extension does not decide.
TEST(HelperDecoder, TheTypeComesFromTheBytesNotTheName) {
    TempFolder folder;
    const Image original = MakeRandomImage(6, 4, 9);
    SaveWithDevil(original, folder.File("photo.tga"));
    std::filesystem::rename(folder.File("photo.tga"), folder.File("photo.jpg"));
    Image decoded;
    std::string error;
    ASSERT_TRUE(DecodeWithHelper(folder.File("photo.jpg"), decoded, error)) << error;
    EXPECT_EQ(PackedRgbRows(decoded), PackedRgbRows(original));
}

TEST(HelperDecoder, EveryDamagedFileGivesAPictureOrOneReasonAndThePictureStays) {
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(TestDataPath("damaged")))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    // An empty folder would let the loop below pass without checking anything.
    ASSERT_GT(files.size(), 50u);
    for (const std::string &file : files) {
        // Each file gets a valid picture to start with, so a picture emptied on failure can be
        // told from one left alone.
        Image picture = MakeRandomImage(3, 2, 1);
        const std::vector<uint8_t> before = PackedRgbRows(picture);
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const bool decoded = DecodeWithHelper(file, picture, error);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The helper's own limits stop it well before this; the bound only
        // keeps a broken limit from going unnoticed.
        EXPECT_LT(took.count(), 10.0) << file;
        // Both outcomes are allowed, since DevIL can still read some of these files:
        // damaged/tiny-48x32.jpg has to decode in the test above.
        if (decoded) {
            EXPECT_TRUE(picture.IsValid()) << file;
            EXPECT_GT(picture.Width() * picture.Height(), 0u) << file;
        } else {
            // The last comparison, rfind from position 0, accepts any text that begins with this
            // phrase, so details may follow it.
            const bool plainReason = error == kDamaged || error == "the file is too large" ||
                                     error.rfind("The photo is too large to open", 0) == 0;
            EXPECT_TRUE(plainReason) << file << ": " << error;
            EXPECT_EQ(PackedRgbRows(picture), before) << file;
        }
    }
}

TEST(HelperDecoder, WhatIsNotAPhotoFileIsRefusedAtOnce) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe.png"), text = folder.File("notes.png"), empty = folder.File("empty.tga");
    // Opening a pipe for reading waits until someone writes to it, so the kind of file must be
    // checked before it is opened, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::fclose(std::fopen(empty.c_str(), "wb"));
    FILE *file = std::fopen(text.c_str(), "wb");
    std::fputs("not a photo\n", file);
    std::fclose(file);
    struct Case {
        std::string path, reason;
    } cases[] = {
        {fifo, "it is not a regular file"},
        {folder.Path(), "it is a folder"},
        {folder.File("missing.png"), "the file does not exist"},
        {text, kDamaged},
        {empty, kDamaged},
    };
    for (const Case &c : cases) {
        Image picture;
        std::string error;
        EXPECT_FALSE(DecodeWithHelper(c.path, picture, error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
        // The picture started empty, so this shows that a refusal creates nothing.
        EXPECT_FALSE(picture.IsValid()) << c.path;
    }
}

TEST(HelperDecoder, NoMemoryForThePictureIsSaidSo) {
    Image picture = MakeRandomImage(2, 2, 3);
    const std::vector<uint8_t> before = PackedRgbRows(picture);
    SetPixelMemoryLimitForTesting(1000);  // rocket.jpg needs far more
    std::string error;
    const bool decoded = DecodeWithHelper(TestDataPath("rocket.jpg"), picture, error);
    // Lifted before any check, because the limit would otherwise carry over to later tests in this
    // process.
    SetPixelMemoryLimitForTesting(0);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(error, kOutOfMemory);
    EXPECT_EQ(PackedRgbRows(picture), before);
}

TEST(HelperDecoder, AMissingHelperIsNamed) {
    const std::string helper = DevilHelperPath();
    SetDevilHelperPath("/nonexistent/velmora-devil-helper");
    Image picture;
    std::string error;
    EXPECT_FALSE(DecodeWithHelper(TestDataPath("rocket.jpg"), picture, error));
    // Put back straight after the call, or later tests would find no helper either.
    SetDevilHelperPath(helper);
    EXPECT_EQ(error, "the photo decoder velmora-devil-helper is missing beside the program");
}
