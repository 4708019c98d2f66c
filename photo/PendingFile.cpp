// SPDX-License-Identifier: GPL-3.0-or-later
#include "PendingFile.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char *kTemporaryPrefix = "/.velmora-save-";

std::string FolderOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A symbolic link is saved through: the file it points to is replaced.
std::string ResolveTarget(const std::string &path) {
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

// The permission bits the saved file gets: those of the file it replaces,
// or what a new file gets under the process's umask.
mode_t ModeFor(const std::string &target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string RandomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        for (unsigned char &b : bytes) b = static_cast<unsigned char>(std::rand());
    }
    std::string suffix;
    for (unsigned char b : bytes) suffix += letters[b % (sizeof letters - 1)];
    return suffix;
}

// An anonymous file in `folder`, or -1 with errno set. EOPNOTSUPP, EISDIR
// and EINVAL say that the file system or kernel cannot make one.
int OpenAnonymous(const std::string &folder) {
    // The file gets its name through /proc/self/fd; without /proc it could
    // never be linked into the folder.
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

bool CannotBeAnonymous(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

std::string DescribeWriteError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EFBIG: return "the file is too large for the disk";
        case EACCES:
        case EPERM: return "permission denied";
        case EROFS: return "the disk is read-only";
        case EIO: return "the disk reported an input/output error";
        case ENOENT: return "the folder does not exist";
        case ENOTDIR: return "part of the path is not a folder";
        case ENAMETOOLONG: return "the name is too long";
        case EISDIR: return "it is a folder";
        case 0: return "the file could not be written";
        default: {
            std::string text = std::strerror(error);
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
    if (stream_) std::fclose(stream_);
    if (!temporaryName_.empty()) unlink(temporaryName_.c_str());
    stream_ = nullptr;
    descriptor_ = -1;
    temporaryName_.clear();
}

bool PendingFile::Open(const std::string &path, std::string &error) {
    Discard();
    target_ = ResolveTarget(path);
    struct stat existing;
    if (stat(target_.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            error = S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file";
            return false;
        }
    } else if (errno != ENOENT) {
        error = DescribeWriteError(errno);
        return false;
    }
    folder_ = FolderOf(target_);

    int descriptor = OpenAnonymous(folder_);
    if (descriptor < 0 && CannotBeAnonymous(errno)) {
        std::string pattern = folder_ + kTemporaryPrefix + "XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        descriptor = mkostemp(name.data(), O_CLOEXEC);
        if (descriptor >= 0) temporaryName_ = name.data();
    }
    if (descriptor < 0) {
        error = DescribeWriteError(errno);
        return false;
    }
    if (!OpenStream(descriptor)) {
        error = DescribeWriteError(errno);
        close(descriptor);
        Discard();
        return false;
    }
    return true;
}

bool PendingFile::OpenStream(int descriptor) {
    descriptor_ = descriptor;
    firstWriteError_ = 0;
    unstartedBytes_ = 0;
    stream_ = fopencookie(this, "w+", {ReadThrough, WriteThrough, SeekThrough, CloseThrough});
    if (!stream_) {
        descriptor_ = -1;
        return false;
    }
    setvbuf(stream_, nullptr, _IOFBF, 1 << 16);
    return true;
}

ssize_t PendingFile::WriteThrough(void *self, const char *data, size_t size) {
    PendingFile &file = *static_cast<PendingFile *>(self);
    // A short write is followed by another, which says why it was short.
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(file.descriptor_, data + done, size - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (file.firstWriteError_ == 0) file.firstWriteError_ = written < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(written);
    }
    file.StartWritebackEvery(done);
    return static_cast<ssize_t>(done);
}

// The disk starts on what is written while the rest is still being made,
// so that the sync at the end waits only for the last part (a photo of
// tens of megabytes would otherwise go to the disk all at once then).
void PendingFile::StartWritebackEvery(size_t written) {
    constexpr size_t kWritebackBytes = size_t{4} << 20;
    unstartedBytes_ += written;
    if (unstartedBytes_ < kWritebackBytes) return;
    unstartedBytes_ = 0;
    sync_file_range(descriptor_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

ssize_t PendingFile::ReadThrough(void *self, char *data, size_t size) {
    return read(static_cast<PendingFile *>(self)->descriptor_, data, size);
}

int PendingFile::SeekThrough(void *self, off64_t *offset, int origin) {
    const off64_t at = lseek64(static_cast<PendingFile *>(self)->descriptor_, *offset, origin);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int PendingFile::CloseThrough(void *self) { return close(static_cast<PendingFile *>(self)->descriptor_); }

// Gives the anonymous file a fresh hidden name in the target's folder.
bool PendingFile::LinkIntoFolder(std::string &linkedName, std::string &error) {
    const std::string source = "/proc/self/fd/" + std::to_string(descriptor_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = folder_ + kTemporaryPrefix + RandomSuffix();
        if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            linkedName = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    error = DescribeWriteError(errno);
    return false;
}

void SyncFolder(const std::string &folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool PendingFile::Commit(std::string &error, bool syncFolder) {
    if (!stream_) {
        error = "the file was not opened";
        return false;
    }
    // A writer may have ignored a failed write; the stream remembers it.
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) {
        error = DescribeWriteError(firstWriteError_ != 0 ? firstWriteError_ : errno);
        Discard();
        return false;
    }
    if (fchmod(descriptor_, ModeFor(target_)) != 0 || fsync(descriptor_) != 0) {
        error = DescribeWriteError(errno);
        Discard();
        return false;
    }
    if (temporaryName_.empty()) {
        std::string linkedName;
        if (!LinkIntoFolder(linkedName, error)) {
            Discard();
            return false;
        }
        temporaryName_ = linkedName;
    }
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    descriptor_ = -1;
    if (closed != 0 || rename(temporaryName_.c_str(), target_.c_str()) != 0) {
        error = DescribeWriteError(errno);
        Discard();
        return false;
    }
    temporaryName_.clear();
    // The rename itself reaches the disk with the folder.
    if (syncFolder) SyncFolder(folder_);
    return true;
}
