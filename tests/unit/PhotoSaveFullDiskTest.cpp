// Saving over a photo on a full disk, or dying in the middle of a save,
// never costs the photo: it stays byte for byte, no stray file is left,
// and a failed save says why. A capped file size (RLIMIT_FSIZE) in a child
// process stands in for the full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FileSizeCap.h"
#include "Image.h"
#include "PhotoLibrary.h"
#include "TestSupport.h"

namespace {

// Every format the program writes.
const char *const kWritableExtensions[] = {".png", ".bmp", ".tga", ".tif", ".psd", ".pcx", ".ppm", ".sgi", ".jpg"};

// Random pixels compress badly: every format needs far more than the cap.
constexpr size_t kCap = 4096;

class PhotoSaveOnFullDisk : public ::testing::Test {
protected:
    void SetUp() override { InitPhotoLibrary(); }

    // Saves a small photo under the name and returns its bytes.
    std::vector<uint8_t> SaveOriginal(const std::string &path) {
        Image small = MakeRandomImage(4, 4, 1);
        EXPECT_TRUE(small.Save(path)) << path;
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
            MessageRecorder messages;
            if (large.Save(path)) return 1;
            const std::vector<std::string> texts = messages.Texts();
            const std::string expected = "could not save " + path + ": " + DescribeWriteError(EFBIG);
            if (texts.size() == 1 && texts[0] == expected) return 0;
            for (const std::string &text : texts) std::fprintf(stderr, "%s: %s\n", extension, text.c_str());
            return 2;
        });
        EXPECT_EQ(result, 0) << extension << ": 1 saved anyway, 2 not the one clear message, above 128 killed";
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
        const int result = RunWithFileSizeCap(kCap, PastTheCap::KillsTheProcess, [&] { return large.Save(path) ? 1 : 0; });
        EXPECT_EQ(result, 128 + SIGXFSZ) << extension;
        EXPECT_EQ(ReadFileBytes(path), before) << extension;
        EXPECT_EQ(EntriesInFolder(), 1u) << extension << ": a temporary file was left behind";
        std::filesystem::remove(path);
    }
}
