// SPDX-License-Identifier: GPL-3.0-or-later
#include "BinaryFile.h"

#include <unistd.h>

// Wraps a C stream: Open measures the length by seeking to the end and back, Read and Write return
// 0 while nothing is open, and Close resets the stream so the object can be reused.
bool BinaryFile::Open(const std::string &path, uint32_t mode) {
    static const char *const kModeTexts[] = {"rb", "wb", "ab"};
    Close();
    if (mode > kAppend) return false;
    std::FILE *file = std::fopen(path.c_str(), kModeTexts[mode]);
    if (!file) return false;
    off_t size = -1;
    if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
    if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    // Set only after every step has succeeded, so a failed Open leaves the object closed.
    file_ = file;
    path_ = path;
    mode_ = mode;
    size_ = size;
    return true;
}

size_t BinaryFile::Read(void *buffer, size_t bytes) {
    if (!file_ || bytes == 0) return 0;
    return std::fread(buffer, 1, bytes, file_);
}

size_t BinaryFile::Write(const void *buffer, size_t bytes) {
    if (!file_ || bytes == 0) return 0;
    return std::fwrite(buffer, 1, bytes, file_);
}

bool BinaryFile::Flush() {
    if (!file_) return false;
    // fflush must come first: fsync only reaches data that has already left the stream's own
    // buffer.
    return std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
}

bool BinaryFile::Close() {
    if (!file_) return true;
    bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    size_ = 0;
    return closed;
}

bool BinaryFile::Exists(const std::string &path) {
    BinaryFile file;
    return file.Open(path, kRead);
}
