// PendingFile.h - a file written beside its target and renamed over it
// once complete, so that a failed or interrupted save never leaves the
// user's photo cut short. Dropped without Commit, it is removed.
#pragma once

#include <cstdio>
#include <string>

class PendingFile {
public:
    PendingFile() = default;
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    // Creates the temporary file for `path`; false with `error` set when
    // that cannot be done.
    bool Open(const std::string &path, std::string &error);
    FILE *Stream() { return stream_; }
    int Descriptor() const { return stream_ ? fileno(stream_) : -1; }
    // Flushes, syncs and checks every write, then replaces the target
    // (keeping an existing file's permissions).
    bool Commit(std::string &error);

private:
    void Discard();

    FILE *stream_ = nullptr;
    std::string target_, temporary_;
};
