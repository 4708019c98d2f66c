// SPDX-License-Identifier: GPL-3.0-or-later
// PendingFile: a file appears whole in the target's place or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "FileSizeCap.h"
#include "PendingFile.h"
#include "TestSupport.h"

namespace {

// Counts what is in the folder whatever its name, hidden files included, so a leftover temporary
// file shows up as one entry too many. The iterator skips "." and "..", so a folder holding just
// the target gives 1.
size_t EntriesIn(const std::string &folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// ASSERT_NE returns from this helper alone: a failed open marks the test as failed, but the caller
// carries on.
void WriteText(const std::string &path, const std::string &text) {
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

std::string ReadText(const std::string &path) {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Writes `text` through an PendingFile for `path` and commits it.
bool WriteThroughPendingFile(const std::string &path, const std::string &text, std::string &error) {
    // The result of fputs is dropped on purpose to be simple: a failed write still has to surface
    // through Commit's return value. On either return the destructor runs, so after a failed
    // Commit it is what cleans up.
    PendingFile file;
    if (!file.Open(path, error)) return false;
    std::fputs(text.c_str(), file.Stream());
    return file.Commit(error);
}

mode_t ModeOf(const std::string &path) {
    struct stat info {};
    stat(path.c_str(), &info);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100640 for a regular
    // file becomes 0640. If stat fails, the zeroed struct gives 0.
    return info.st_mode & 07777;
}

}  // namespace

TEST(PendingFile, CommitReplacesTheFileAndKeepsItsPermissionBits) {
    TempFolder folder;
    const std::string path = folder.File("photo.png");
    WriteText(path, "old contents");
    // 0640 differs from the 0644 a new file would get under a umask of 022, so finding it again
    // after the commit shows that the old file's bits were carried over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(WriteThroughPendingFile(path, "new", error)) << error;
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(PendingFile, NewFileGetsTheUsualPermissions) {
    TempFolder folder;
    const std::string path = folder.File("new.png");
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could otherwise leave the test with it changed. With 022, the usual 0666 for a new file
    // becomes 0644.
    const mode_t previous = umask(022);
    std::string error;
    const bool written = WriteThroughPendingFile(path, "fresh", error);
    umask(previous);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(ReadText(path), "fresh");
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST(PendingFile, UncommittedFileLeavesTargetAndFolderAsTheyWere) {
    TempFolder folder;
    const std::string path = folder.File("photo.png");
    WriteText(path, "original");
    {
        // The inner scope ends without a Commit, so the destructor has run before the checks
        // below. The flush matters: without it the text might never leave the stdio buffer, and
        // the test would not cover a partly written file.
        PendingFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path, error)) << error;
        std::fputs("half a file", file.Stream());
        std::fflush(file.Stream());
    }
    EXPECT_EQ(ReadText(path), "original");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(PendingFile, WriteThatFailedUnnoticedIsCaughtAtCommit) {
    TempFolder folder;
    const std::string path = folder.File("photo.png");
    WriteText(path, "original");
    // A writer that ignores every result, as DevIL's do, on a "full disk".
    const int result = RunWithFileSizeCap(4096, PastTheCap::FailsTheWrite, [&] {
        // The lambda reports through its return code, which comes back as `result`: 0 is the
        // expected refusal with the right message, and the other codes are spelled out at the
        // EXPECT below.
        PendingFile file;
        std::string error;
        if (!file.Open(path, error)) return 2;
        const std::vector<char> block(1000, 'x');
        // 100 blocks of 1000 bytes make 100000 bytes against a cap of 4096, so the writes start
        // failing well before the loop ends, and nothing here looks at their results.
        for (int i = 0; i < 100; ++i) std::fwrite(block.data(), 1, block.size(), file.Stream());
        if (file.Commit(error)) return 1;
        // EFBIG is the error a write past the file size limit gives. The message has to name that
        // cause, not just say that the commit failed.
        return error == DescribeWriteError(EFBIG) ? 0 : 3;
    });
    EXPECT_EQ(result, 0) << "1: committed anyway, 2: not opened, 3: wrong message";
    EXPECT_EQ(ReadText(path), "original");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "a temporary file was left behind";
}

TEST(PendingFile, ProcessKilledWhileWritingLeavesNothingBehind) {
    TempFolder folder;
    const std::string path = folder.File("photo.png");
    WriteText(path, "original");
    // SIGKILL cannot be caught, so neither destructors nor exit handlers run in the child. An
    // empty folder slot afterwards therefore cannot be the work of PendingFile's own cleanup code.
    const pid_t child = fork();
    if (child == 0) {
        PendingFile file;
        std::string error;
        // _exit skips the destructors and exit handlers the child inherited, so its copy of
        // `folder` does not delete the directory the parent still checks.
        if (!file.Open(path, error)) _exit(2);
        std::fputs("half a file", file.Stream());
        std::fflush(file.Stream());
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Also catches a child that never got as far as writing: _exit(2) is a normal exit, so
    // WIFSIGNALED is false and the test stops here.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadText(path), "original");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u) << "a temporary file was left behind";
}

TEST(PendingFile, SavesThroughASymbolicLinkIntoTheFileItPointsTo) {
    TempFolder folder;
    const std::string real = folder.File("real.png"), link = folder.File("link.png");
    WriteText(real, "original");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    std::string error;
    ASSERT_TRUE(WriteThroughPendingFile(link, "through the link", error)) << error;
    EXPECT_EQ(ReadText(real), "through the link");
    // Renaming a finished file onto the link's own path would replace the link with a regular
    // file. is_symlink looks at the link itself without following it, so it would notice.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(PendingFile, RefusesTargetsItCannotReplaceWithAReason) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe.png");
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so Open has
    // to recognise it without blocking.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.File("sub.png"));
    struct Case {
        std::string path, reason;
    } cases[] = {
        {fifo, "it is not a regular file"},
        {folder.File("sub.png"), "it is a folder"},
        {folder.File("missing/photo.png"), "the folder does not exist"},
    };
    for (const Case &c : cases) {
        PendingFile file;
        std::string error;
        EXPECT_FALSE(file.Open(c.path, error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // The two entries are the pipe and the folder made above. A third would be a leftover
    // temporary file or a "missing" folder created along the way.
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}
