// Photo files through the photo library: loading, saving, the messages,
// and the faults the saving and loading must never commit.
#include <IL/il.h>
#include <IL/ilu.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "AddressSpaceCap.h"
#include "Image.h"
#include "PhotoLibrary.h"
#include "PixelMemory.h"
#include "TestSupport.h"

namespace {

class PhotoFile : public ::testing::Test {
protected:
    void SetUp() override { InitPhotoLibrary(); }

    static void ExpectSamePixels(const Image &expected, const Image &actual) {
        ASSERT_EQ(expected.Width(), actual.Width());
        ASSERT_EQ(expected.Height(), actual.Height());
        for (uint32_t y = 0; y < expected.Height(); ++y)
            for (uint32_t x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(expected.ReadPixel(x, y), actual.ReadPixel(x, y)) << "pixel " << x << "," << y;
    }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(PhotoFile, LosslessRoundTripsGiveThePictureBackPixelForPixel) {
    // Odd widths make padded rows; channel values above 127 catch a signed
    // transfer type, which corrupts them.
    for (const char *extension : {".bmp", ".png", ".tif"})
        for (uint32_t width : {1u, 5u, 37u}) {
            Image original = MakeRandomImage(width, 7, width);
            original.PutPixel(0, 0, 200, 255, 128);
            const std::string path = folder.File(std::string("round") + extension);
            ASSERT_TRUE(original.Save(path)) << extension;
            Image loaded;
            ASSERT_TRUE(loaded.Load(path)) << extension;
            EXPECT_EQ(loaded.ReadPixel(0, 0), (Colour{200, 255, 128, 0})) << extension;
            ExpectSamePixels(original, loaded);
            EXPECT_EQ(loaded.Name(), path);
        }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PhotoFile, LoadGivesTheTopLeftPixelFirstForEveryFormat) {
    // The reference colours were read with an independent tool.
    struct Case {
        const char *file;
        uint32_t width, height;
        Colour topLeft;
    } cases[] = {
        {"chelsea.png", 451, 300, {143, 120, 104, 0}},
        {"rocket.jpg", 640, 427, {17, 33, 58, 0}},
    };
    for (const Case &c : cases) {
        Image picture;
        ASSERT_TRUE(picture.Load(TestDataPath(c.file))) << c.file;
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        EXPECT_EQ(picture.BytesPerPixel(), 3);
        EXPECT_EQ(picture.ReadPixel(0, 0), c.topLeft) << c.file;
    }
}

// The photo library's own handling of a picture, as a reference: the
// pixels handed over as packed red, green, blue rows, read with ReadPixel.
std::vector<uint8_t> PackedRgbRows(const Image &picture, bool topRowFirst) {
    std::vector<uint8_t> rgb;
    for (uint32_t row = 0; row < picture.Height(); ++row) {
        const uint32_t y = topRowFirst ? row : picture.Height() - 1 - row;
        for (uint32_t x = 0; x < picture.Width(); ++x) {
            const Colour colour = picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return rgb;
}

void SaveThroughLibraryAlone(const Image &picture, const std::string &path) {
    std::vector<uint8_t> rgb = PackedRgbRows(picture, false);
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    ilTexImage(picture.Width(), picture.Height(), 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage(path.c_str());
    ilDeleteImages(1, &id);
}

// Packed red, green, blue rows, top row first, of the library's nearest
// scaling of the picture.
std::vector<uint8_t> ScaleThroughLibraryAlone(const Image &picture, uint32_t width, uint32_t height) {
    std::vector<uint8_t> rgb = PackedRgbRows(picture, true);
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    ilTexImage(picture.Width(), picture.Height(), 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    iluImageParameter(ILU_FILTER, ILU_NEAREST);
    iluScale(width, height, 1);
    std::vector<uint8_t> scaled(ilGetData(), ilGetData() + static_cast<size_t>(width) * height * 3);
    ilDeleteImages(1, &id);
    return scaled;
}

TEST_F(PhotoFile, SaveWritesExactlyWhatTheLibraryWritesForTheSamePixels) {
    // Not TGA, whose header the library partly fills from memory it does not
    // clear, nor TIFF, which it stamps with the time of writing: two of its
    // own files of the same pixels differ there. Their round trips are
    // checked pixel for pixel above.
    for (const char *extension : {".bmp", ".png", ".jpg"})
        for (uint32_t width : {1u, 5u, 37u})
            for (bool withAlpha : {false, true}) {
                Image picture = MakeRandomImage(width, 9, width + 40);
                if (withAlpha) {
                    Image fourBytes;
                    fourBytes.CreateWithAlpha(width, 9);
                    picture.DrawInto(fourBytes, 0, 0);
                    picture = std::move(fourBytes);
                }
                const std::string ours = folder.File(std::string("ours") + extension);
                const std::string reference = folder.File(std::string("reference") + extension);
                ASSERT_TRUE(picture.Save(ours)) << extension;
                SaveThroughLibraryAlone(picture, reference);
                EXPECT_EQ(ReadFileBytes(ours), ReadFileBytes(reference))
                    << extension << " width " << width << (withAlpha ? " with alpha" : "");
            }
}

TEST_F(PhotoFile, ResizeGivesTheLibrarysNearestScaling) {
    struct Case {
        uint32_t width, height, newWidth, newHeight;
    } cases[] = {{37, 23, 11, 7}, {11, 7, 37, 23}, {1, 9, 3, 2}, {9, 1, 2, 3}, {64, 48, 63, 47}, {5, 5, 5, 4}};
    for (const Case &c : cases) {
        const Image original = MakeRandomImage(c.width, c.height, c.width * 7 + c.height);
        Image scaled;
        ASSERT_TRUE(scaled.CopyScaledFrom(original, c.newWidth, c.newHeight));
        Image resized;
        resized.CopyFrom(original);
        resized.Resize(c.newWidth, c.newHeight);
        const std::vector<uint8_t> expected = ScaleThroughLibraryAlone(original, c.newWidth, c.newHeight);
        EXPECT_EQ(PackedRgbRows(scaled, true), expected) << c.width << "x" << c.height << " to " << c.newWidth;
        EXPECT_EQ(PackedRgbRows(resized, true), expected) << c.width << "x" << c.height << " to " << c.newWidth;
        EXPECT_EQ(scaled.BytesPerPixel(), 3);
    }
}

TEST_F(PhotoFile, SavedJpegAndPngAreReadableInTheirFormat) {
    Image original = MakeRandomImage(16, 9, 3);
    for (const char *name : {"photo.jpg", "photo.png"}) {
        ASSERT_TRUE(original.Save(folder.File(name)));
        std::vector<uint8_t> bytes = ReadFileBytes(folder.File(name));
        ASSERT_GT(bytes.size(), 4u);
        if (std::string(name).ends_with(".png"))
            EXPECT_EQ(bytes[1], 'P');
        else
            EXPECT_EQ(bytes[0], 0xFF);  // JPEG start of image
    }
}

TEST_F(PhotoFile, IndexedAndAlphaPicturesLoadAsThreeBytes) {
    for (const char *file : {"palette_color.png", "foo3x5x4indexed.png"}) {
        Image picture;
        ASSERT_TRUE(picture.Load(TestDataPath(file))) << file;
        EXPECT_EQ(picture.BytesPerPixel(), 3);
    }
}

TEST_F(PhotoFile, MissingFileReportsThePathAndKeepsThePicture) {
    Image picture = MakeRandomImage(4, 4, 1);
    picture.SetName("kept.png");
    const std::string missing = folder.File("nothing here.jpg");
    EXPECT_FALSE(picture.Load(missing));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, missing + " Failed to load!\nthe file does not exist");
    EXPECT_EQ(messages.Messages()[0].caption, "Error");
    EXPECT_EQ(picture.Name(), "kept.png");
    EXPECT_EQ(picture.Width(), 4u);
}

TEST_F(PhotoFile, DamagedJpegIsRefusedAndThePictureKept) {
    Image picture = MakeRandomImage(3, 3, 2);
    const Colour before = picture.ReadPixel(1, 1);
    EXPECT_FALSE(picture.Load(TestDataPath("truncated.jpg")));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{TestDataPath("truncated.jpg") + " Failed to load!\nthe file is damaged or not supported"});
    EXPECT_EQ(picture.ReadPixel(1, 1), before);
}

TEST_F(PhotoFile, UnknownExtensionFailsWithTheLibrarysMessageAndWritesNothing) {
    Image picture = MakeRandomImage(3, 3, 4);
    EXPECT_FALSE(picture.Save(folder.File("photo.unknownformat")));
    EXPECT_FALSE(messages.Messages().empty());
    EXPECT_FALSE(FileExists(folder.File("photo.unknownformat")));
    // No temporary file is left behind either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PhotoFile, SaveOverAnExistingFileReplacesItAndKeepsItsPermissions) {
    const std::string path = folder.File("photo.png");
    Image first = MakeRandomImage(5, 5, 5), second = MakeRandomImage(6, 4, 6);
    ASSERT_TRUE(first.Save(path));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(second.Save(path));
    Image loaded;
    ASSERT_TRUE(loaded.Load(path));
    ExpectSamePixels(second, loaded);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(PhotoFile, FailedSaveLeavesTheExistingPhotoWhole) {
    const std::string path = folder.File("photo.png");
    Image original = MakeRandomImage(5, 5, 7);
    ASSERT_TRUE(original.Save(path));
    const std::vector<uint8_t> before = ReadFileBytes(path);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap allows";
#endif
    // The photo library cannot take the 192 MB picture in a child whose
    // address space has 8 MB to spare. (The C library may keep some 64 MB of
    // freed heap from earlier tests, which the cap does not take away.)
    Image large;
    large.Create(8000, 8000);
    const int result = RunWithAddressSpaceCap(8u << 20, [&] { return large.Save(path) ? 1 : 0; });
    EXPECT_EQ(result, 0) << "1: saved anyway, above 128: killed by a signal";
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "a temporary file was left behind";
}

TEST_F(PhotoFile, LoadWithoutMemoryReportsAndLeavesThePictureAsItWas) {
    Image picture = MakeRandomImage(2, 2, 9);
    picture.SetName("earlier.png");
    const Colour before = picture.ReadPixel(1, 0);
    SetPixelMemoryLimitForTesting(1000);  // chelsea.png needs far more
    EXPECT_FALSE(picture.Load(TestDataPath("chelsea.png")));
    SetPixelMemoryLimitForTesting(0);
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages()[0].text, "Out of memory!");
    EXPECT_EQ(picture.Name(), "earlier.png");
    EXPECT_EQ(picture.Width(), 2u);
    EXPECT_EQ(picture.ReadPixel(1, 0), before);
}

TEST_F(PhotoFile, PathsWithSpacesPercentAndLettersAreUsedExactly) {
    Image picture = MakeRandomImage(3, 2, 10);
    for (const char *name : {"with space.png", "100% %s %d.png", "Ærø smørrebrød é.bmp"}) {
        const std::string path = folder.File(name);
        ASSERT_TRUE(picture.Save(path)) << name;
        EXPECT_TRUE(FileExists(path)) << name;
        Image loaded;
        ASSERT_TRUE(loaded.Load(path)) << name;
        EXPECT_EQ(loaded.Name(), path);
        ExpectSamePixels(picture, loaded);
    }
}

TEST_F(PhotoFile, NameLongerThanTheLimitIsRefusedWithAMessage) {
    Image picture = MakeRandomImage(2, 2, 11);
    picture.SetName("short.png");
    const std::string longPath = "/tmp/" + std::string(Image::kMaxNameLength, 'x') + ".png";
    EXPECT_FALSE(picture.Load(longPath));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("too long"), std::string::npos);
    EXPECT_EQ(picture.Name(), "short.png");
}

TEST_F(PhotoFile, ReloadReadsTheFileItCameFrom) {
    const std::string path = folder.File("photo.bmp");
    Image original = MakeRandomImage(4, 3, 12);
    ASSERT_TRUE(original.Save(path));
    Image picture;
    ASSERT_TRUE(picture.Load(path));
    picture.PutPixel(0, 0, 1, 2, 3);
    picture.Reload();
    ExpectSamePixels(original, picture);
}

TEST_F(PhotoFile, SaveOfAnEmptyPictureFails) {
    Image empty;
    EXPECT_FALSE(empty.Save(folder.File("empty.png")));
    EXPECT_FALSE(FileExists(folder.File("empty.png")));
}
