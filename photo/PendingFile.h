// SPDX-License-Identifier: GPL-3.0-or-later
// PendingFile.h - a file written so that it appears whole or not at all.
//
// Open makes a temporary file in the target's folder; the caller writes it
// through Stream(); Commit checks every write, flush, sync
// and close and only then puts the file in the target's place with one
// rename. Until Commit succeeds the target is untouched. Where the file
// system allows it the temporary file has no name at all (O_TMPFILE), so a
// process killed while writing leaves nothing behind; elsewhere it is a
// named file beside the target, removed on every failure. An uncommitted
// file is discarded when the object goes.
//
// Errors come back as plain words for the user ("the disk is full"); the
// caller adds the file name and reports them.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// Plain words for the errno of a failed write, link or rename.
std::string DescribeWriteError(int error);

// Waits for a folder's entries (the names files were given in it) to reach
// the disk; a folder that cannot be opened is left as it is.
void SyncFolder(const std::string &folder);

class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Starts a file that will replace `path` (through a symbolic link, the
    // file it points to). Fails when the folder cannot take a new file or
    // `path` names something other than a regular file.
    bool Open(const std::string &path, std::string &error);

    // The file being written, open for reading and writing; null before Open.
    // Writes go through the stream; the descriptor is for what a stream
    // cannot do (truncating), never for writing past the stream.
    FILE *Stream() { return stream_; }
    int Descriptor() const { return descriptor_; }

    // Whether a write through the stream has failed, and why in plain words.
    bool WriteFailed() const { return firstWriteError_ != 0; }
    std::string WriteFailure() const { return DescribeWriteError(firstWriteError_); }

    // Puts the written file in the target's place, keeping an existing
    // target's permission bits. On failure nothing has changed. The file
    // is on the disk before it takes the name; the name itself is when the
    // folder has been synced too, here unless `syncFolder` is false (the
    // caller then syncs the folder once for many files, SyncFolder).
    bool Commit(std::string &error, bool syncFolder = true);

private:
    void Discard();
    bool LinkIntoFolder(std::string &linkedName, std::string &error);
    bool OpenStream(int descriptor);

    // The stream writes through these, keeping the first failure's errno:
    // a writer may go on after a failed write, and its later calls would
    // overwrite errno long before Commit asks why.
    void StartWritebackEvery(size_t written);
    static ssize_t WriteThrough(void *self, const char *data, size_t size);
    static ssize_t ReadThrough(void *self, char *data, size_t size);
    static int SeekThrough(void *self, off64_t *offset, int origin);
    static int CloseThrough(void *self);

    std::string target_;
    std::string folder_;
    std::string temporaryName_;  // empty while the file is anonymous
    FILE *stream_ = nullptr;
    int descriptor_ = -1;
    int firstWriteError_ = 0;
    size_t unstartedBytes_ = 0;  // written since the disk was last asked to start
};
