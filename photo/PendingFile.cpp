#include "PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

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

mode_t ModeForNewFile() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string Reason(const std::string &path) { return path + ": " + std::strerror(errno); }

}  // namespace

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool PendingFile::Open(const std::string &path, std::string &error) {
    Discard();
    target_ = ResolveTarget(path);
    std::string pattern = FolderOf(target_) + "/.velmora-save-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        error = Reason(path);
        return false;
    }
    temporary_ = name.data();
    stream_ = fdopen(descriptor, "w+b");
    if (!stream_) {
        error = Reason(path);
        close(descriptor);
        Discard();
        return false;
    }
    return true;
}

bool PendingFile::Commit(std::string &error) {
    if (!stream_) {
        error = target_ + ": the file was not opened";
        return false;
    }
    struct stat existing;
    const mode_t mode = stat(target_.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : ModeForNewFile();
    bool written = !std::ferror(stream_) && std::fflush(stream_) == 0 && fsync(fileno(stream_)) == 0;
    written = written && fchmod(fileno(stream_), mode) == 0;
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (!written || closed != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = Reason(target_);
        Discard();
        return false;
    }
    temporary_.clear();
    return true;
}
