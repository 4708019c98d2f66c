// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving real photo files with their metadata: upright pixels
// from every orientation, camera data kept through a save, the JPEG quality
// kept, and the original whole when a save is cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "JpegQuality.h"
#include "PhotoFile.h"
#include "PhotoFixtures.h"
#include "PhotoOrientation.h"
#include "Rotation.h"
#include "TestSupport.h"

namespace {

// WritePhone embeds this same profile in its files, so a saved file's profile can be compared with
// it byte for byte.
const std::vector<uint8_t> kIcc = MakeTestIccProfile(560);

::testing::AssertionResult SamePixels(const Image &actual, const Image &expected) {
    // The sizes are compared first because the loop takes its bounds from `actual` and reads both
    // pictures at the same coordinates.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height();
    for (uint32_t y = 0; y < actual.Height(); ++y)
        for (uint32_t x = 0; x < actual.Width(); ++x)
            if (!(actual.ReadPixel(x, y) == expected.ReadPixel(x, y)))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// Leaving out `jpegQuality` passes no number at all, which leaves the choice to SavePhoto; the
// resave test below relies on that. A temporary passed as `metadata` lives until the end of the
// full expression, which covers the SavePhoto call the result is handed to.
PhotoSaveOptions Keeping(const PhotoMetadata &metadata, MetadataKeeping keeping = MetadataKeeping::All,
                         std::optional<int> jpegQuality = std::nullopt) {
    return {.metadata = metadata, .keeping = keeping, .jpegQuality = jpegQuality};
}

class PhotoFileMetadata : public ::testing::Test {
protected:
    // A phone photo: `stored` as the sensor gave it, with the phone's tags.
    std::string WritePhone(const std::string &name, const Image &stored, int orientation, int quality = 90) {
        // `quality` has an effect for ".jpg" names only. Other formats are chosen by the suffix
        // with its dot, so "o6.png" gives ".png"; a name without a dot would make substr throw.
        std::vector<uint8_t> bytes = name.ends_with(".jpg") ? EncodeTestJpeg(stored, quality)
                                                            : EncodeTestPhoto(stored, name.substr(name.rfind('.')));
        // The metadata is added to the encoded bytes in memory, so the file is written once,
        // already complete.
        WriteCameraMetadata(bytes,
                            {.orientation = orientation, .withThumbnail = true, .withLocation = true, .icc = kIcc});
        WriteFileBytes(folder.File(name), bytes);
        return folder.File(name);
    }

    // Collects what loading reports, so tests can check that a good file gives no message and a
    // bad one exactly one.
    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

// The stored picture is 5 x 3 and not square, so a quarter turn that is missed or made twice
// already shows in the size, before any pixel is compared.
TEST_F(PhotoFileMetadata, EveryOrientationLoadsUpright) {
    // A lossless PNG carrying the EXIF block, so the pixels compare exactly;
    // the expected upright picture is worked out by the same rule the
    // orientation test checks pixel by pixel.
    const Image stored = MakeCornerPicture(5, 3);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string path = WritePhone("o" + std::to_string(orientation) + ".png", stored, orientation);
        // MakeUpright changes the picture in place, so each round starts from a new copy and
        // `stored` stays as it was for the second comparison.
        Image expected = ExactCopyOf(stored);
        ASSERT_TRUE(MakeUpright(expected, OrientationFromTag(orientation)));
        Image loaded;
        PhotoMetadata metadata;
        ASSERT_TRUE(LoadPhoto(path, loaded, &metadata)) << orientation;
        EXPECT_TRUE(SamePixels(loaded, expected)) << "orientation " << orientation;
        EXPECT_EQ(metadata.ExifText("Exif.Image.Make"), "Velmora Test Phones");
        // The same file loaded with keepStoredOrientation must give the 5 x 3 pixels untouched,
        // which shows that the turn happens on loading and is not baked into the test file.
        Image asStored;
        ASSERT_TRUE(LoadPhoto(path, asStored, nullptr, {.keepStoredOrientation = true}));
        EXPECT_TRUE(SamePixels(asStored, stored)) << "orientation " << orientation;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PhotoFileMetadata, APortraitJpegFromAPhoneOpensUpright) {
    // Orientation 6 needs a quarter turn, so 64 x 48 as stored becomes 48 x 64. JPEG is lossy, so
    // this test compares the size and leaves exact pixels to the PNG test above.
    const std::string path = WritePhone("portrait.jpg", MakeCornerPicture(64, 48), 6);
    Image loaded;
    ASSERT_TRUE(LoadPhoto(path, loaded));
    EXPECT_EQ(loaded.Width(), 48u);
    EXPECT_EQ(loaded.Height(), 64u);
}

TEST_F(PhotoFileMetadata, ASaveAfterATurnKeepsTheCameraDataInEveryFormat) {
    const std::string path = WritePhone("phone.jpg", MakeCornerPicture(64, 48), 6);
    Image picture;
    PhotoMetadata metadata;
    ASSERT_TRUE(LoadPhoto(path, picture, &metadata));
    ASSERT_TRUE(TurnLeft(picture));  // upright 48 x 64, turned to 64 x 48
    for (const char *extension : {".jpg", ".png", ".tif", ".webp"}) {
        SCOPED_TRACE(extension);
        const std::string saved = folder.File(std::string("saved") + extension);
        std::string error;
        ASSERT_TRUE(SavePhoto(picture, saved, error, Keeping(metadata))) << error;
        // Reads the tags from the saved bytes instead of through LoadPhoto, so the values are
        // those in the file itself.
        const MetadataReadBack back = ReadMetadataBack(ReadFileBytes(saved));
        EXPECT_EQ(back.Exif("Exif.Image.Make"), "Velmora Test Phones");
        EXPECT_EQ(back.Exif("Exif.Image.Model"), "Pocket 6");
        EXPECT_EQ(back.Exif("Exif.Photo.DateTimeOriginal"), "2024:06:01 12:34:56");
        EXPECT_EQ(back.Exif("Exif.GPSInfo.GPSLatitude"), "52/1 31/1 1234/100");
        EXPECT_EQ(back.Xmp("Xmp.xmp.Rating"), "4");
        EXPECT_EQ(back.icc, kIcc);
        // The source file said 6, but the saved pixels are already upright. Were 6 written again,
        // the next load would turn 64 x 48 into 48 x 64.
        EXPECT_EQ(back.Exif("Exif.Image.Orientation"), "1");
        EXPECT_EQ(back.Exif("Exif.Photo.PixelXDimension"), "64");
        EXPECT_EQ(back.Exif("Exif.Photo.PixelYDimension"), "48");
        // WritePhone put a thumbnail in, and it would still show the picture as it was before the
        // turn, so the save has to drop it.
        EXPECT_FALSE(back.hasThumbnail);
        // The saved file opens as saved: upright already, nothing turned twice.
        Image reloaded;
        ASSERT_TRUE(LoadPhoto(saved, reloaded));
        EXPECT_EQ(reloaded.Width(), 64u);
        EXPECT_EQ(reloaded.Height(), 48u);
        // PNG and TIFF are saved without loss and must match exactly; for JPEG and WebP the size
        // is all that is compared.
        if (std::string(extension) != ".jpg" && std::string(extension) != ".webp") {
            EXPECT_TRUE(SamePixels(reloaded, picture));
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PhotoFileMetadata, StripAllOrOnlyTheLocation) {
    const std::string path = WritePhone("phone.jpg", MakeCornerPicture(32, 24), 1);
    Image picture;
    PhotoMetadata metadata;
    ASSERT_TRUE(LoadPhoto(path, picture, &metadata));
    std::string error;
    ASSERT_TRUE(
        SavePhoto(picture, folder.File("noplace.jpg"), error, Keeping(metadata, MetadataKeeping::AllButLocation)));
    const MetadataReadBack noPlace = ReadMetadataBack(ReadFileBytes(folder.File("noplace.jpg")));
    // The location can sit in both EXIF and XMP, so both groups have to be gone while other camera
    // data, such as the model, stays.
    EXPECT_FALSE(noPlace.HasGroup("Exif.GPSInfo."));
    EXPECT_FALSE(noPlace.HasGroup("Xmp.exif.GPS"));
    EXPECT_EQ(noPlace.Exif("Exif.Image.Model"), "Pocket 6");
    // None removes the colour profile too, not just the EXIF and XMP tags.
    ASSERT_TRUE(SavePhoto(picture, folder.File("bare.jpg"), error, Keeping(metadata, MetadataKeeping::None)));
    const MetadataReadBack bare = ReadMetadataBack(ReadFileBytes(folder.File("bare.jpg")));
    EXPECT_TRUE(bare.exif.empty());
    EXPECT_TRUE(bare.xmp.empty());
    EXPECT_TRUE(bare.icc.empty());
}

TEST_F(PhotoFileMetadata, AResaveKeepsTheJpegQualityAndANewJpegGets92) {
    for (int quality : {60, 80, 95}) {
        const std::string path =
            WritePhone("q" + std::to_string(quality) + ".jpg", MakeCornerPicture(64, 64), 1, quality);
        Image picture;
        PhotoMetadata metadata;
        ASSERT_TRUE(LoadPhoto(path, picture, &metadata));
        std::string error;
        // Saves over the file just loaded without naming a quality, so the value has to be carried
        // over from the photo itself.
        ASSERT_TRUE(SavePhoto(picture, path, error, Keeping(metadata))) << error;
        const std::optional<int> kept = EstimateJpegQualityOfFile(path);
        ASSERT_TRUE(kept);
        // The quality is an estimate made from the file, hence the small margin: for 80, anything
        // from 78 to 82 passes.
        EXPECT_NEAR(*kept, quality, 2);
        // With no options there is no earlier quality to keep, so the default applies, whichever
        // quality the loop is on.
        ASSERT_TRUE(SavePhoto(picture, folder.File("new.jpg"), error));
        EXPECT_EQ(EstimateJpegQualityOfFile(folder.File("new.jpg")), kJpegQuality);
        // A quality given outright wins over both the default and the one the photo was loaded
        // with.
        ASSERT_TRUE(
            SavePhoto(picture, folder.File("chosen.jpg"), error, Keeping(PhotoMetadata(), MetadataKeeping::All, 40)));
        EXPECT_EQ(EstimateJpegQualityOfFile(folder.File("chosen.jpg")), 40);
    }
}

TEST_F(PhotoFileMetadata, APngNamedJpgOpensAndATextNamedJpgGivesOneMessage) {
    WriteFileBytes(folder.File("really-png.jpg"), EncodeTestPhoto(MakeCornerPicture(7, 5), ".png"));
    Image picture;
    ASSERT_TRUE(LoadPhoto(folder.File("really-png.jpg"), picture));
    // The bytes are a PNG, which is lossless, so the pixels must match exactly in spite of the
    // .jpg name.
    EXPECT_TRUE(SamePixels(picture, MakeCornerPicture(7, 5)));
    EXPECT_TRUE(messages.Messages().empty());

    const std::string text = "This is a shopping list, not a photo.\n";
    WriteFileBytes(folder.File("list.jpg"), std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(LoadPhoto(folder.File("list.jpg"), picture));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(folder.File("list.jpg")), std::string::npos);
    EXPECT_NE(messages.Messages()[0].text.find("not a photo format Velmora reads"), std::string::npos);
    // A failed load must leave the caller's picture alone: it still holds the 7 x 5 one loaded
    // before.
    EXPECT_TRUE(SamePixels(picture, MakeCornerPicture(7, 5)));
}

TEST_F(PhotoFileMetadata, ASaveCutShortLeavesTheOriginalWholeWithItsMetadata) {
    const std::string path = WritePhone("phone.jpg", MakeCornerPicture(256, 256), 6);
    const std::vector<uint8_t> original = ReadFileBytes(path);
    Image picture;
    PhotoMetadata metadata;
    ASSERT_TRUE(LoadPhoto(path, picture, &metadata));
    // A child process whose files may not grow past a few kilobytes: the
    // disk "fills up" in the middle of writing the photo.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the
        // write fail with EFBIG instead, so SavePhoto gets the chance to report the failure.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        // Quality 100 on a 256 x 256 picture is meant to push the file past 4096 bytes. _exit
        // keeps the child from running its copy of the fixture's cleanup, which would remove the
        // folder the parent still reads.
        _exit(SavePhoto(picture, path, error, Keeping(metadata, MetadataKeeping::All, 100)) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Code 3 means SavePhoto itself returned false; a child killed by a signal or a save that
    // succeeded would fail here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_EQ(ReadFileBytes(path), original);
    const MetadataReadBack back = ReadMetadataBack(ReadFileBytes(path));
    // The tag is still 6 because the file was never replaced; a completed save would have written
    // 1.
    EXPECT_EQ(back.Exif("Exif.Image.Orientation"), "6");
    EXPECT_EQ(back.Exif("Exif.Image.Model"), "Pocket 6");
}
