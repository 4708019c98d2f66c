// SPDX-License-Identifier: GPL-3.0-or-later
// Saving over a photo on a full disk, or dying in the middle of a save,
// never costs the photo: it stays byte for byte, no stray file is left,
// and a failed save says why. A capped file size (RLIMIT_FSIZE) in a child
// process stands in for the full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeCap.h"
#include "Image.h"
#include "PendingFile.h"
#include "PhotoFile.h"
#include "TestSupport.h"

namespace {

// Every format the program writes: its own codecs, then DevIL's writers.
const char *const kWritableExtensions[] = {".png", ".jpg", ".bmp", ".tif", ".webp",
                                           ".tga", ".psd", ".pcx", ".ppm", ".sgi"};

// Random pixels compress badly: every format needs far more than the cap.
constexpr size_t kCap = 4096;

class PhotoSaveOnFullDisk : public ::testing::Test {
protected:
    // Saves a small photo under the name and returns its bytes.
    std::vector<uint8_t> SaveOriginal(const std::string &path) {
        EXPECT_TRUE(SaveTestPhoto(MakeRandomImage(4, 4, 1), path)) << path;
        return ReadFileBytes(path);
    }

    size_t EntriesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()), {}));
    }

    TempFolder folder;
    Image large = MakeRandomImage(200, 150, 2);
};

}  // namespace

TEST_F(PhotoSaveOnFullDisk, FailsWithTheReasonAndLeavesThePhotoWhole) {
    for (const char *extension : kWritableExtensions) {
        const std::string path = folder.File(std::string("photo") + extension);
        const std::vector<uint8_t> before = SaveOriginal(path);
        const int result = RunWithFileSizeCap(kCap, PastTheCap::FailsTheWrite, [&] {
            std::string error;
            if (SavePhoto(large, path, error)) return 1;
            if (error == DescribeWriteError(EFBIG)) return 0;
            std::fprintf(stderr, "%s: %s\n", extension, error.c_str());
            return 2;
        });
        EXPECT_EQ(result, 0) << extension << ": 1 saved anyway, 2 not the plain reason, above 128 killed";
        EXPECT_EQ(ReadFileBytes(path), before) << extension;
        EXPECT_EQ(EntriesInFolder(), 1u) << extension << ": a temporary file was left behind";
        std::filesystem::remove(path);
    }
}

TEST_F(PhotoSaveOnFullDisk, ProcessKilledInTheMiddleOfASaveLeavesNothingBehind) {
    for (const char *extension : kWritableExtensions) {
        const std::string path = folder.File(std::string("photo") + extension);
        const std::vector<uint8_t> before = SaveOriginal(path);
        // SIGXFSZ kills the child at the write that crosses the cap.
        const int result = RunWithFileSizeCap(kCap, PastTheCap::KillsTheProcess, [&] {
            std::string error;
            return SavePhoto(large, path, error) ? 1 : 0;
        });
        EXPECT_EQ(result, 128 + SIGXFSZ) << extension;
        EXPECT_EQ(ReadFileBytes(path), before) << extension;
        EXPECT_EQ(EntriesInFolder(), 1u) << extension << ": a temporary file was left behind";
        std::filesystem::remove(path);
    }
}
