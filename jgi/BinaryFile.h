// SPDX-License-Identifier: GPL-3.0-or-later
// BinaryFile.h - the small file object through which every artwork file is
// read and written: a C stream opened in binary mode, its path, its mode
// and its size as measured when it was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class BinaryFile {
public:
    enum Mode : uint32_t { kRead = 0, kWrite = 1, kAppend = 2 };

    BinaryFile() = default;
    ~BinaryFile() { Close(); }
    BinaryFile(const BinaryFile &) = delete;
    BinaryFile &operator=(const BinaryFile &) = delete;

    // Opens `path` as "rb", "wb" (truncate or create) or "ab"; false when
    // the mode is not one of these or the file cannot be opened. Any file
    // still open is closed first.
    bool Open(const std::string &path, uint32_t mode);
    // One block read or write; the result is the number of bytes moved.
    size_t Read(void *buffer, size_t bytes);
    size_t Write(const void *buffer, size_t bytes);
    // Writes buffered data through to the disk; false when that failed.
    bool Flush();
    // Closes the file; false when buffered data could not be written.
    // A closed BinaryFile can be opened again.
    bool Close();

    bool IsOpen() const { return file_ != nullptr; }
    const std::string &Path() const { return path_; }
    uint32_t OpenMode() const { return mode_; }
    // The length in bytes at opening time. 64-bit, so that the checks of a
    // reader against it hold for files of any length.
    int64_t Size() const { return size_; }

    // True when the file can be opened for reading.
    static bool Exists(const std::string &path);

private:
    std::FILE *file_ = nullptr;
    std::string path_;
    uint32_t mode_ = kRead;
    int64_t size_ = 0;
};
