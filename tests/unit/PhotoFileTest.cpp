// Photo files through the photo library: loading, saving, the messages,
// and the faults the saving and loading must never commit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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
    ASSERT_GE(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, missing + " Failed to load!");
    EXPECT_EQ(messages.Messages()[0].caption, "Error");
    EXPECT_EQ(picture.Name(), "kept.png");
    EXPECT_EQ(picture.Width(), 4u);
}

TEST_F(PhotoFile, DamagedJpegIsRefusedAndThePictureKept) {
    Image picture = MakeRandomImage(3, 3, 2);
    const Colour before = picture.ReadPixel(1, 1);
    EXPECT_FALSE(picture.Load(TestDataPath("truncated.jpg")));
    EXPECT_FALSE(messages.Messages().empty());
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
    Image large = MakeRandomImage(40, 40, 8);
    SetPixelMemoryLimitForTesting(100);  // no memory for the transfer
    EXPECT_FALSE(large.Save(path));
    SetPixelMemoryLimitForTesting(0);
    EXPECT_EQ(ReadFileBytes(path), before);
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
