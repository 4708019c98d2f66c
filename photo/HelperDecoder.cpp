// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelperDecoder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include "DevilHelperProtocol.h"
#include "PhotoSize.h"
#include "ProgramFolder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#endif

namespace {

constexpr const char *kDamaged = kDamagedOrUnsupported;

std::string &HelperPathSetting() {
    static std::string path;
    return path;
}

// How long the helper may take. A damaged file that sends DevIL into an
// endless loop is stopped within a second; a large photo gets time in
// proportion to its bytes. The wall-clock limit only catches a helper that
// gets no CPU time at all, so it is loose enough for a busy machine.
struct TimeBudget {
    double cpuSeconds;
    double wallSeconds;
};

TimeBudget BudgetForFile(uint64_t fileBytes) {
    const double cpu = 0.5 + static_cast<double>(fileBytes) / (8 << 20);
    return {cpu, 3 * cpu + 2};
}

// Moving the decoded pixels through the pipe: a second per 64 MB more.
double SecondsForPixels(uint64_t pixelBytes) { return static_cast<double>(pixelBytes) / (64 << 20); }

// Opens the photo without blocking (a FIFO would wait for a writer forever)
// and makes sure it is a regular file.
int OpenPhoto(const std::string &path, uint64_t &size, std::string &error) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = errno == ENOENT   ? "the file does not exist"
                : errno == EACCES ? "permission denied"
                                  : std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        close(descriptor);
        return -1;
    }
    if (static_cast<uint64_t>(info.st_size) > kDevilHelperMaxInputBytes) {
        error = "the file is too large";
        close(descriptor);
        return -1;
    }
    size = static_cast<uint64_t>(info.st_size);
    // The helper's reads may block like any file read.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

// The helper, running: its pid, the read end of its answer, its clocks.
class HelperRun {
public:
    explicit HelperRun(TimeBudget budget) : budget_(budget), start_(std::chrono::steady_clock::now()) {}
    ~HelperRun() {
        if (output_ >= 0) close(output_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    HelperRun(const HelperRun &) = delete;
    HelperRun &operator=(const HelperRun &) = delete;

    bool Start(const std::string &helper, int photo);
    void AllowMoreCpu(double seconds) { budget_.cpuSeconds += seconds, budget_.wallSeconds += 3 * seconds; }
    // Reads exactly `size` bytes of the answer; false when the helper ends,
    // fails or runs out of time first.
    bool Receive(void *into, size_t size);
    // Waits for the helper to exit; true when it exited with 0.
    bool Finish();

private:
    bool OutOfTime() const;

    TimeBudget budget_;
    std::chrono::steady_clock::time_point start_;
    pid_t pid_ = -1;
    int output_ = -1;
    clockid_t cpuClock_ = 0;
    bool hasCpuClock_ = false;
};

// Between fork and exec only system calls: the program may have threads.
[[noreturn]] void BecomeHelper(const char *helper, int photo, int answer, int nothing, rlim_t cpuSeconds) {
    if (dup2(photo, STDIN_FILENO) < 0 || dup2(answer, STDOUT_FILENO) < 0 || dup2(nothing, STDERR_FILENO) < 0)
        _exit(127);
    close_range(3, ~0U, 0);
    const rlimit cpu{cpuSeconds, cpuSeconds}, noFiles{0, 0}, noCore{0, 0};
    setrlimit(RLIMIT_CPU, &cpu);
    setrlimit(RLIMIT_FSIZE, &noFiles);
    setrlimit(RLIMIT_CORE, &noCore);
#ifndef VELMORA_ADDRESS_SANITIZER
    // DevIL may hold a picture several times over while it converts it.
    const rlimit memory{rlim_t{4} << 30, rlim_t{4} << 30};
    setrlimit(RLIMIT_AS, &memory);
#endif
    char *const arguments[] = {const_cast<char *>(helper), nullptr};
    execv(helper, arguments);
    _exit(127);
}

bool HelperRun::Start(const std::string &helper, int photo) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const rlim_t cpuSeconds = static_cast<rlim_t>(std::ceil(budget_.wallSeconds));
    pid_ = nothing >= 0 ? fork() : -1;
    if (pid_ == 0) BecomeHelper(helper.c_str(), photo, pipeEnds[1], nothing, cpuSeconds);
    close(pipeEnds[1]);
    if (nothing >= 0) close(nothing);
    output_ = pipeEnds[0];
    if (pid_ < 0) return false;
    hasCpuClock_ = clock_getcpuclockid(pid_, &cpuClock_) == 0;
    return true;
}

bool HelperRun::OutOfTime() const {
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start_;
    if (wall.count() > budget_.wallSeconds) return true;
    timespec cpu{};
    if (hasCpuClock_ && clock_gettime(cpuClock_, &cpu) == 0)
        return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9 > budget_.cpuSeconds;
    return false;
}

bool HelperRun::Receive(void *into, size_t size) {
    uint8_t *to = static_cast<uint8_t *>(into);
    while (size > 0) {
        if (OutOfTime()) return false;
        pollfd ready{output_, POLLIN, 0};
        const int polled = poll(&ready, 1, 20);
        if (polled < 0 && errno != EINTR) return false;
        if (polled <= 0) continue;
        const ssize_t got = read(output_, to, size);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return false;
        to += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool HelperRun::Finish() {
    close(output_);
    output_ = -1;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (done < 0 && errno != EINTR) {
            pid_ = -1;
            return false;
        }
        if (OutOfTime()) return false;
        poll(nullptr, 0, 5);
    }
}

bool ReceivePicture(HelperRun &run, Image &decoded, std::string &error) {
    uint32_t header[kDevilHelperHeaderWords] = {};
    if (!run.Receive(header, sizeof header) || header[0] != kDevilHelperMagic || header[1] == 0 || header[2] == 0 ||
        uint64_t{header[1]} * header[2] > kDevilHelperMaxPixels) {
        error = kDamaged;
        return false;
    }
    const uint32_t width = header[1], height = header[2];
    if (!CheckPhotoSize(width, height, error)) return false;
    decoded.Create(width, height);
    if (!decoded.IsValid()) {
        error = kOutOfMemory;
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    run.AllowMoreCpu(SecondsForPixels(rowBytes * height));
    for (uint32_t y = 0; y < height; ++y)
        if (!run.Receive(decoded.Pixels() + decoded.OffsetOf(0, y), rowBytes)) {
            error = kDamaged;
            return false;
        }
    if (!run.Finish()) {
        error = kDamaged;
        return false;
    }
    return true;
}

}  // namespace

void SetDevilHelperPath(const std::string &path) { HelperPathSetting() = path; }

std::string DevilHelperPath() {
    if (HelperPathSetting().empty()) return ProgramFolder() + kDevilHelperName;
    return HelperPathSetting();
}

bool DecodeWithHelper(const std::string &path, Image &picture, std::string &error) {
    uint64_t size = 0;
    const int photo = OpenPhoto(path, size, error);
    if (photo < 0) return false;
    const std::string helper = DevilHelperPath();
    if (access(helper.c_str(), X_OK) != 0) {
        close(photo);
        error = std::string("the photo decoder ") + kDevilHelperName + " is missing beside the program";
        return false;
    }
    const TimeBudget budget = BudgetForFile(size);
    Image decoded;
    bool decodedWell = false;
    {
        HelperRun run(budget);
        const bool started = run.Start(helper, photo);
        close(photo);
        if (!started) {
            error = "the photo decoder could not be started";
            return false;
        }
        decodedWell = ReceivePicture(run, decoded, error);
    }
    if (!decodedWell) return false;
    picture = std::move(decoded);
    return true;
}
