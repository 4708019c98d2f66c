// SPDX-License-Identifier: GPL-3.0-or-later
// WriteJGI's failures: what the user is told and that no file is ever left
// half-written or replaced by a broken one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "JgiTestBytes.h"
#include "JgiWriter.h"
#include "PixelMemory.h"
#include "TestSupport.h"

namespace {

// Checks which messages a failed save gives and what it leaves on disk, and which file mode a
// successful save ends with. Each test has its own temporary folder and message recorder, so it
// can compare the complete folder listing and the complete list of messages. Failures come from an
// invalid picture, a low pixel memory limit, a folder that does not exist, or a closed file or
// null plane handed straight to the channel coder.
class JgiWriter : public ::testing::Test {
protected:
    // Runs after each test, so a memory limit set in one cannot carry over to the next.
    void TearDown() override { SetPixelMemoryLimitForTesting(0); }

    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(JgiWriter, InvalidPictureIsNotWritten) {
    Image empty;
    WriteJGI(empty, folder.File("empty.jgi"), 0);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Could not save file!"});
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(JgiWriter, MissingChannelPlaneLeavesNoFileAndKeepsTheOldOne) {
    Image picture = MakeRandomImage(40, 40, 3);
    const std::string path = folder.File("old.jgi");
    const std::vector<uint8_t> old = {1, 2, 3, 4, 5};
    WriteFileBytes(path, old);
    // The picture exists; its 40 x 40 plane does not fit.
    SetPixelMemoryLimitForTesting(1000);
    EXPECT_FALSE(WriteJGI(picture, path, 2));
    SetPixelMemoryLimitForTesting(0);
    // One message per channel: a plane of 40 * 40 = 1600 bytes exceeds the limit of 1000 each
    // time, and the first failure does not stop the other two attempts.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(3, "WriteCompressed2: imageData==NULL"));
    EXPECT_EQ(ReadFileBytes(path), old);
    // Listing the folder also catches a leftover temporary file, which comparing old.jgi alone
    // would miss.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"old.jgi"});

    messages.Clear();
    const std::string fresh = folder.File("fresh.jgi");
    SetPixelMemoryLimitForTesting(1000);
    WriteJGI(picture, fresh, 1);
    SetPixelMemoryLimitForTesting(0);
    EXPECT_EQ(messages.Texts().size(), 3u);
    EXPECT_FALSE(FileExists(fresh));
}

TEST_F(JgiWriter, UnwritableFolderIsGivenUpWithoutAMessage) {
    Image picture = MakeRandomImage(3, 3, 1);
    EXPECT_FALSE(WriteJGI(picture, folder.File("missing/art.jgi"), 0));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(JgiWriter, ChannelCoderRefusesAMissingPlaneOrFile) {
    const uint8_t plane[16] = {};
    BinaryFile closed;
    EXPECT_FALSE(WriteCompressed2(closed, plane, 4, 4, 1));
    // With both arguments unusable only the plane is reported, so the plane has to be checked
    // before the file.
    EXPECT_FALSE(WriteCompressed2(closed, nullptr, 4, 4, 1));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Failed WriteCompressed2: file==NULL", "WriteCompressed2: imageData==NULL"}));

    messages.Clear();
    BinaryFile file;
    ASSERT_TRUE(file.Open(folder.File("record.bin"), BinaryFile::kWrite));
    EXPECT_FALSE(WriteCompressed2(file, nullptr, 4, 4, 1));
    file.Close();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"WriteCompressed2: imageData==NULL"});
    EXPECT_TRUE(ReadFileBytes(folder.File("record.bin")).empty());
}

TEST_F(JgiWriter, NewFileIsReadableLikeAnyOtherAndAReplacedFileKeepsItsMode) {
    Image picture = MakeRandomImage(2, 2, 5);
    // Fixes the process-wide mask so that the expected mode is known: 0666 without 022 is 0644.
    const mode_t previousMask = umask(022);
    const std::string path = folder.File("art.jgi");
    EXPECT_TRUE(WriteJGI(picture, path, 0));
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // 0640 is not what the mask would give a new file, so finding it again shows that the mode
    // came from the replaced file.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(WriteJGI(picture, path, 3));
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    umask(previousMask);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"art.jgi"});
}
