// SPDX-License-Identifier: GPL-3.0-or-later
// Photo files through the photo library: loading, saving, the messages,
// and the faults the saving and loading must never commit.
#include <IL/il.h>
#include <IL/ilu.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>

#include "Image.h"
#include "PhotoLibrary.h"
#include "PixelMemory.h"
#include "TestSupport.h"

namespace {

// The photo library writing the same pixels, handed over as packed red,
// green, blue rows, bottom row first.
void SaveThroughLibraryAlone(const Image &picture, const std::string &path) {
    std::vector<uint8_t> rgb;
    for (uint32_t row = 0; row < picture.Height(); ++row)
        for (uint32_t x = 0; x < picture.Width(); ++x) {
            // ReadPixel counts rows from the top, so the row index is turned round: with a height
            // of 9, row 0 reads y = 8 and row 8 reads y = 0.
            const Colour colour =
                picture.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(picture.Height() - 1 - row));
            // Three bytes go in for each pixel with no padding, so a width of 5 gives 15 bytes a
            // row. The fourth channel is dropped, which lets a four-byte picture share its
            // reference with a three-byte one.
            rgb.insert(rgb.end(), {colour.red, colour.green, colour.blue});
        }
    ILuint id = 0;
    // DevIL calls act on the bound image, so the name must be generated and bound before the
    // pixels are handed over and saved.
    ilGenImages(1, &id);
    ilBindImage(id);
    ilTexImage(picture.Width(), picture.Height(), 1, 3, IL_RGB, IL_UNSIGNED_BYTE, rgb.data());
    // DevIL refuses to write over an existing file unless this is enabled. The BMP test writes
    // reference.bmp six times in one folder, and a refused save would leave an earlier pass's
    // bytes to compare with.
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage(path.c_str());
    ilDeleteImages(1, &id);
}

class PhotoFile : public ::testing::Test {
protected:
    void SetUp() override { InitPhotoLibrary(); }

    // An ASSERT leaves only this helper, not the calling test. The size checks come first so that
    // a mismatch stops here before the loop reads pixels the smaller picture does not have.
    static void ExpectSamePixels(const Image &expected, const Image &actual) {
        ASSERT_EQ(expected.Width(), actual.Width());
        ASSERT_EQ(expected.Height(), actual.Height());
        for (uint32_t y = 0; y < expected.Height(); ++y)
            for (uint32_t x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(expected.ReadPixel(x, y), actual.ReadPixel(x, y)) << "pixel " << x << "," << y;
    }

    // GoogleTest builds a new fixture for each test, so the recorded messages and the folder start
    // fresh and the tests can count both exactly.
    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(PhotoFile, LosslessRoundTripsGiveThePictureBackPixelForPixel) {
    // Odd widths make padded rows; channel values above 127 catch a signed
    // transfer type, which corrupts them.
    for (const char *extension : {".bmp", ".png", ".tif"})
        for (uint32_t width : {1u, 5u, 37u}) {
            // At three bytes a pixel the widths 1, 5 and 37 give rows of 3, 15 and 111 bytes,
            // which BMP pads to 4, 16 and 112.
            Image original = MakeRandomImage(width, 7, width);
            original.PutPixel(0, 0, 200, 255, 128);
            const std::string path = folder.File(std::string("round") + extension);
            ASSERT_TRUE(SaveTestPhoto(original, path)) << extension;
            Image loaded;
            ASSERT_TRUE(LoadPhoto(path, loaded)) << extension;
            // Compared with literal values and not with the original, so a mistake shared by
            // writing and reading pixels cannot hide. The fourth channel is expected to read as 0
            // after a load.
            EXPECT_EQ(loaded.ReadPixel(0, 0), (Colour{200, 255, 128, 0})) << extension;
            ExpectSamePixels(original, loaded);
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
        ASSERT_TRUE(LoadPhoto(TestDataPath(c.file), picture)) << c.file;
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        EXPECT_EQ(picture.BytesPerPixel(), 3);
        // A loader that kept rows bottom first would still give the right size, so only this pixel
        // shows a flipped picture.
        EXPECT_EQ(picture.ReadPixel(0, 0), c.topLeft) << c.file;
    }
}

TEST_F(PhotoFile, BmpIsWrittenExactlyAsThePhotoLibraryWroteIt) {
    // Other programs and earlier files rely on the plain 24-bit form.
    for (uint32_t width : {1u, 5u, 37u})
        for (bool withAlpha : {false, true}) {
            Image picture = MakeRandomImage(width, 9, width + 40);
            if (withAlpha) {
                Image fourBytes;
                fourBytes.CreateWithAlpha(width, 9);
                // The same random pixels are drawn into a four-byte picture, so both passes for a
                // width must give the plain 24-bit file.
                picture.DrawInto(fourBytes, 0, 0);
                picture = std::move(fourBytes);
            }
            const std::string ours = folder.File("ours.bmp"), reference = folder.File("reference.bmp");
            ASSERT_TRUE(SaveTestPhoto(picture, ours));
            SaveThroughLibraryAlone(picture, reference);
            // Whole files are compared, so headers and row padding count as well as the pixels.
            EXPECT_EQ(ReadFileBytes(ours), ReadFileBytes(reference)) << "width " << width;
        }
}

TEST_F(PhotoFile, SavedJpegAndPngAreReadableInTheirFormat) {
    Image original = MakeRandomImage(16, 9, 3);
    for (const char *name : {"photo.jpg", "photo.png"}) {
        ASSERT_TRUE(SaveTestPhoto(original, folder.File(name)));
        std::vector<uint8_t> bytes = ReadFileBytes(folder.File(name));
        // Must stop the test on failure, since the checks below index into the bytes.
        ASSERT_GT(bytes.size(), 4u);
        // A PNG file starts with a non-text byte followed by the letters PNG, so the P is at index
        // 1.
        if (std::string(name).ends_with(".png"))
            EXPECT_EQ(bytes[1], 'P');
        else
            EXPECT_EQ(bytes[0], 0xFF);  // JPEG start of image
    }
}

TEST_F(PhotoFile, IndexedAndAlphaPicturesLoadAsThreeBytes) {
    for (const char *file : {"palette_color.png", "foo3x5x4indexed.png"}) {
        Image picture;
        ASSERT_TRUE(LoadPhoto(TestDataPath(file), picture)) << file;
        EXPECT_EQ(picture.BytesPerPixel(), 3);
    }
}

TEST_F(PhotoFile, MissingFileReportsThePathAndKeepsThePicture) {
    // The picture holds pixels before the load, so a load that cleared its target before opening
    // the file would be noticed.
    Image picture = MakeRandomImage(4, 4, 1);
    const std::string missing = folder.File("nothing here.jpg");
    EXPECT_FALSE(LoadPhoto(missing, picture));
    // One message: the fixed text, then the reason on the next line.
    ASSERT_EQ(messages.Messages().size(), 1u);
    // The second line is the system's text for ENOENT, so this exact match also depends on the
    // wording of the C library.
    EXPECT_EQ(messages.Messages()[0].text, missing + " Failed to load!\nNo such file or directory");
    EXPECT_EQ(messages.Messages()[0].caption, "Error");
    EXPECT_EQ(picture.Width(), 4u);
}

TEST_F(PhotoFile, DamagedJpegIsRefusedAndThePictureKept) {
    Image picture = MakeRandomImage(3, 3, 2);
    const Colour before = picture.ReadPixel(1, 1);
    EXPECT_FALSE(LoadPhoto(TestDataPath("truncated.jpg"), picture));
    EXPECT_FALSE(messages.Messages().empty());
    // A pixel is compared, not just the size, so rows decoded before the failure must not reach
    // the caller's picture.
    EXPECT_EQ(picture.ReadPixel(1, 1), before);
}

TEST_F(PhotoFile, UnknownExtensionFailsWithAReasonAndWritesNothing) {
    Image picture = MakeRandomImage(3, 3, 4);
    std::string error;
    // SavePhoto gives its reason through the string and shows no message itself, while a failed
    // LoadPhoto reports through the messages.
    EXPECT_FALSE(SavePhoto(picture, folder.File("photo.unknownformat"), error));
    EXPECT_NE(error.find("extension"), std::string::npos) << error;
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_FALSE(FileExists(folder.File("photo.unknownformat")));
    // No temporary file is left behind either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(PhotoFile, SaveOverAnExistingFileReplacesItAndKeepsItsPermissions) {
    const std::string path = folder.File("photo.png");
    // The sizes differ, 5 x 5 against 6 x 4, so the reload cannot mistake the first photo for the
    // second.
    Image first = MakeRandomImage(5, 5, 5), second = MakeRandomImage(6, 4, 6);
    ASSERT_TRUE(SaveTestPhoto(first, path));
    // With the common umask of 022 a new file gets 0644, so a replacement that did not copy the
    // old mode would fail the check below.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(SaveTestPhoto(second, path));
    Image loaded;
    ASSERT_TRUE(LoadPhoto(path, loaded));
    ExpectSamePixels(second, loaded);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask removes the file type bits that stat puts in the same field.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(PhotoFile, FailedWriteInEveryFormatLeavesTheExistingPhotoWhole) {
    // A child whose files may not grow past 4 KB: every writer meets a
    // failed write part-way, as on a full disk, and must say so.
    for (const char *name : {"photo.png", "photo.jpg", "photo.bmp", "photo.tif", "photo.webp", "photo.tga"}) {
        const std::string path = folder.File(name);
        ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(5, 5, 7), path)) << name;
        const std::vector<uint8_t> before = ReadFileBytes(path);
        const Image large = MakeRandomImage(300, 200, 8);
        // The size limit cannot be raised again by an ordinary process once its hard value is
        // lowered, so it is set in a child and the test process keeps its own.
        const pid_t child = fork();
        if (child == 0) {
            // The default action of SIGXFSZ ends the process. Once it is ignored, the write past
            // the limit fails with EFBIG and the save can report it.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit cap{4096, 4096};
            std::string error;
            // Exit codes: 125 when the limit could not be set, 1 when the save succeeded, 2 when
            // it failed without a reason, 0 for the expected failure. _exit skips exit handlers
            // and the flushing of output buffers copied from the parent.
            _exit(setrlimit(RLIMIT_FSIZE, &cap) != 0 ? 125 : SavePhoto(large, path, error) ? 1 : error.empty() ? 2 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << name << ": 1 saved anyway, 2 no reason given; status " << status;
        EXPECT_EQ(ReadFileBytes(path), before) << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
            << name << ": a temporary file was left behind";
        // Empties the folder again, so the count of one entry also holds for the next name.
        std::filesystem::remove(path);
    }
}

TEST_F(PhotoFile, LoadWithoutMemoryReportsAndLeavesThePictureAsItWas) {
    Image picture = MakeRandomImage(2, 2, 9);
    const Colour before = picture.ReadPixel(1, 0);
    // The decoded picture alone takes 451 x 300 x 3 = 405900 bytes. The small picture is made
    // before the limit is set.
    SetPixelMemoryLimitForTesting(1000);  // chelsea.png needs far more
    EXPECT_FALSE(LoadPhoto(TestDataPath("chelsea.png"), picture));
    // Put back before the first ASSERT, which could leave the test early with the limit still in
    // force for later tests.
    SetPixelMemoryLimitForTesting(0);
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages()[0].text, "Out of memory!");
    EXPECT_EQ(picture.Width(), 2u);
    EXPECT_EQ(picture.ReadPixel(1, 0), before);
}

TEST_F(PhotoFile, PathsWithSpacesPercentAndLettersAreUsedExactly) {
    Image picture = MakeRandomImage(3, 2, 10);
    // The percent signs would be changed if a path were ever used as a printf format, and the last
    // name holds letters outside ASCII.
    for (const char *name : {"with space.png", "100% %s %d.png", "Ærø smørrebrød é.bmp"}) {
        const std::string path = folder.File(name);
        ASSERT_TRUE(SaveTestPhoto(picture, path)) << name;
        // A round trip alone would pass if saving and loading changed the name in the same way, so
        // the exact name is looked up on disk.
        EXPECT_TRUE(FileExists(path)) << name;
        Image loaded;
        ASSERT_TRUE(LoadPhoto(path, loaded)) << name;
        ExpectSamePixels(picture, loaded);
    }
}

TEST_F(PhotoFile, NameLongerThanTheLimitIsRefusedWithAMessage) {
    Image picture = MakeRandomImage(2, 2, 11);
    const Colour before = picture.ReadPixel(1, 1);
    // The folder adds 5 characters and the extension 4, so the path is 9 over kMaxPhotoPathLength.
    const std::string longPath = "/tmp/" + std::string(kMaxPhotoPathLength, 'x') + ".png";
    EXPECT_FALSE(LoadPhoto(longPath, picture));
    // Exactly one message: the refusal must not be followed by a second one about a file that
    // cannot be opened.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("too long"), std::string::npos);
    EXPECT_EQ(picture.ReadPixel(1, 1), before);
}

TEST_F(PhotoFile, SaveOfAnEmptyPictureFails) {
    Image empty;
    std::string error;
    EXPECT_FALSE(SavePhoto(empty, folder.File("empty.png"), error));
    // The caller has only this string to show, so a refusal without a reason counts as a failure.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileExists(folder.File("empty.png")));
}
