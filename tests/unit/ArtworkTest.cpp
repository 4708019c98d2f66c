// SPDX-License-Identifier: GPL-3.0-or-later
// Loading interface artwork by name: the JGI file first, a BMP converted
// once when the JGI file is missing, and the program folder both live in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>

#include "Artwork.h"
#include "JgiWriter.h"
#include "PhotoLibrary.h"
#include "ProgramFolder.h"
#include "TestSupport.h"

namespace {

// Gives each test its own program folder with an empty source folder for BMP files and an empty
// artwork folder for JGI files, so no test sees what another converted. Messages are recorded from
// the start, which lets a test demand that a load was silent.
class ArtworkLoading : public ::testing::Test {
protected:
    void SetUp() override {
        InitPhotoLibrary();
        ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(artwork.c_str(), 0755), 0);
    }

    // Takes the stored bytes as they lie in memory, so that comparing two pictures is a single
    // comparison of vectors.
    static std::vector<uint8_t> PixelBytes(const Image &picture) {
        return std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + picture.ByteCount());
    }

    MessageRecorder messages;
    TempFolder programFolder;
    // Both paths are built from programFolder, so it must stay declared before them. They end in a
    // slash because file names are appended directly.
    const std::string source = programFolder.Path() + "/WorkData/";
    const std::string artwork = programFolder.Path() + "/data/";
};

}  // namespace

// The two pictures have the same size but different start values, so only the pixels tell which
// file was read.
TEST_F(ArtworkLoading, JgiFileIsPreferredToANewerBmp) {
    Image stored = MakeRandomImage(7, 5, 1);
    WriteJGI(stored, artwork + "splash.jgi", 0);
    Image newer = MakeRandomImage(7, 5, 2);
    ASSERT_TRUE(SaveTestPhoto(newer, source + "splash.bmp"));
    // The BMP is made a minute newer than the JGI file.
    const auto jgiTime = std::filesystem::last_write_time(artwork + "splash.jgi");
    // Set by hand, because two files written moments apart might carry the same time and the test
    // would then prove nothing.
    std::filesystem::last_write_time(source + "splash.bmp", jgiTime + std::chrono::minutes(1));

    Image picture;
    LoadAndConvert(picture, "splash", source, artwork);
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(PixelBytes(picture), PixelBytes(stored));
}

TEST_F(ArtworkLoading, FirstLoadConvertsTheBmpAndTheSecondReadsTheJgi) {
    Image face = MakeRandomImage(5, 3, 3);
    ASSERT_TRUE(SaveTestPhoto(face, source + "okay0.bmp"));

    Image first;
    LoadAndConvert(first, "okay0", source, artwork);
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(PixelBytes(first), PixelBytes(face));
    // 12 bytes of header (q = 0, width 5, height 3), then the rows bottom-up.
    std::vector<uint8_t> expected = {0, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0};
    // The pixels can be appended as they are, since the file holds the rows in the same order as
    // memory. The header before them is three 32-bit numbers, lowest byte first.
    expected.insert(expected.end(), face.Pixels(), face.Pixels() + face.ByteCount());
    EXPECT_EQ(ReadFileBytes(artwork + "okay0.jgi"), expected);

    // With the BMP changed, the second load still shows the converted file.
    ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(5, 3, 4), source + "okay0.bmp"));
    Image second;
    LoadAndConvert(second, "okay0", source, artwork);
    EXPECT_TRUE(messages.Texts().empty());
    // Start value 4 made the changed BMP, so equality with `face` (start value 3) shows that the
    // BMP was not read again.
    EXPECT_EQ(PixelBytes(second), PixelBytes(face));
}

// The picture is filled beforehand, so the test also shows that a failed load leaves the old
// contents alone.
TEST_F(ArtworkLoading, NeitherFileIsReportedWithoutAFileName) {
    Image picture = MakeRandomImage(2, 2, 5);
    const std::vector<uint8_t> before = PixelBytes(picture);
    LoadAndConvert(picture, "okay1", source, artwork);
    // Comparing the whole list checks the wording and also that there was exactly one message.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"LoadAndConvert() failed; src image not available"});
    EXPECT_EQ(PixelBytes(picture), before);
}

TEST_F(ArtworkLoading, UndecodableBmpWritesNoArtworkFromTheOldPicture) {
    // The picture already holds other artwork; a broken BMP must not be
    // replaced by it under this name.
    CopyFile(TestDataPath("truncated.jpg"), source + "cancel0.bmp");
    Image picture = MakeRandomImage(4, 4, 6);
    const std::vector<uint8_t> before = PixelBytes(picture);
    LoadAndConvert(picture, "cancel0", source, artwork);
    // Only asks for some message, as the wording is not what this test is about.
    EXPECT_FALSE(messages.Texts().empty());
    // A JGI file left here would be preferred by later loads and would show the wrong picture
    // under this name from then on.
    EXPECT_FALSE(FileExists(artwork + "cancel0.jgi"));
    EXPECT_EQ(PixelBytes(picture), before);
}

TEST_F(ArtworkLoading, UnwritableArtworkFolderKeepsThePictureFromTheBmp) {
    Image face = MakeRandomImage(3, 3, 7);
    ASSERT_TRUE(SaveTestPhoto(face, source + "undo0.bmp"));
    Image picture;
    // This folder is never created, so the JGI file can be neither read from it nor written to it,
    // while the BMP is intact.
    LoadAndConvert(picture, "undo0", source, programFolder.Path() + "/no-such-folder/");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"JGI could not load!"});
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(PixelBytes(picture), PixelBytes(face));
}

TEST(ArtworkScale, TheSetFollowsTheDevicePixelRatio) {
    // Only two sets exist: ratios up to 1 take the first and anything above takes the second, so
    // 1.25 already gives 2 and 3.0 still gives 2.
    const std::pair<double, int> cases[] = {{0.5, 1}, {1.0, 1}, {1.25, 2}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto &[ratio, scale] : cases) EXPECT_EQ(ArtworkScaleFor(ratio), scale) << "ratio " << ratio;
    // Scale 1 leaves the name as it is; only scale 2 adds a suffix.
    EXPECT_EQ(ArtworkNameAt("strip", 1), "strip");
    EXPECT_EQ(ArtworkNameAt("enhance0", 2), "enhance0@2x");
}

TEST_F(ArtworkLoading, The2xFormIsLoadedWhereItExists) {
    // Both forms exist, with unrelated random pixels, so neither the 1x picture nor a doubled copy
    // of it could pass for the 2x one.
    Image single = MakeRandomImage(4, 3, 4), twice = MakeRandomImage(8, 6, 5);
    ASSERT_TRUE(SaveTestPhoto(single, source + "top.bmp"));
    ASSERT_TRUE(SaveTestPhoto(twice, source + "top@2x.bmp"));
    Image picture;
    // The result tells whether the 2x form itself was used; the fallback in the next test returns
    // false although it too gives a picture.
    EXPECT_TRUE(LoadArtworkAt(picture, "top", 2, source, artwork));
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(picture.IsValid());
    EXPECT_EQ(PixelBytes(picture), PixelBytes(twice));
    // The converted file keeps the suffix, so it can't take the place of the 1x artwork.
    EXPECT_TRUE(FileExists(artwork + "top@2x.jgi"));
}

// A missing 2x form costs sharpness, never the window: the 1x picture is
// used at the size the window expects, and only a log line says so.
TEST_F(ArtworkLoading, AMissing2xFormFallsBackToThe1xPictureWithEveryPixelDoubled) {
    Image single = MakeRandomImage(4, 3, 6);
    ASSERT_TRUE(SaveTestPhoto(single, source + "top.bmp"));
    Image picture;
    // The capture surrounds the load alone and has to be ended by GetCapturedStderr before the log
    // can be examined.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadArtworkAt(picture, "top", 2, source, artwork));
    const std::string log = testing::internal::GetCapturedStderr();
    // Looks for the words anywhere in the log, so a prefix or further text around them does no
    // harm.
    EXPECT_NE(log.find("top@2x is missing"), std::string::npos) << log;
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_TRUE(picture.IsValid());
    // The size is settled first, because the loop below reads all 8 x 6 pixels.
    ASSERT_EQ(picture.Width(), 8u);
    ASSERT_EQ(picture.Height(), 6u);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            ASSERT_EQ(picture.ReadPixel(x, y), single.ReadPixel(x / 2, y / 2)) << x << ", " << y;
}

TEST(ArtworkNames, EveryButtonFaceHasItsSecondFace) {
    // Fixes the length of the list, so adding or removing artwork means changing this number as
    // well.
    ASSERT_EQ(kArtworkNames.size(), 46u);
    for (const std::string &name : kArtworkNames)
        if (name.back() == '0') {
            const std::string second = name.substr(0, name.size() - 1) + "1";
            EXPECT_NE(std::find(kArtworkNames.begin(), kArtworkNames.end(), second), kArtworkNames.end()) << name;
        }
}

TEST(ArtworkProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The link /proc/self/exe leads to the running program on Linux, and canonical resolves it.
    // parent_path leaves no slash at the end, so one is added to match.
    EXPECT_EQ(folder, std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/");
}

TEST(ArtworkProgramFolder, EnteringItMakesItTheWorkingDirectory) {
    char previous[PATH_MAX];
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    MessageRecorder messages;
    EXPECT_TRUE(EnterProgramFolder());
    char current[PATH_MAX];
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    // getcwd gives the path without a final slash, whereas ProgramFolder ends in one.
    EXPECT_EQ(std::string(current) + "/", ProgramFolder());
    EXPECT_TRUE(messages.Texts().empty());
    // The EXPECT checks above carry on after a failure, so this still runs when one of them fails.
    ASSERT_EQ(chdir(previous), 0);
}
