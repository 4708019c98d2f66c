// SPDX-License-Identifier: GPL-3.0-or-later
#include "EffectChild.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>

namespace {

constexpr int kFinished = 0, kNoResult = 1, kOrphaned = 2;

// The child's whole life; it never returns into the caller.
[[noreturn]] void RunChild(pid_t parent, Image &target, const LiveCanvas::Effect &effect,
                           std::atomic<int64_t> &effectNanoseconds) {
    const uint32_t width = target.Width(), height = target.Height();
    // Gone with the thread that started it; should that thread have gone
    // already, there is nobody left to show the result to.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kOrphaned);
    // A crashing plug-in shows nothing here and is not worth a core file
    // of the whole program; the same setting applied for real crashes the
    // program itself, with its core.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    uint8_t *const shared = target.Pixels();
    // A child starts with no page table entries for shared memory: taking
    // them for the whole picture in one call costs far less than a fault
    // on each page as the effect reaches it. Nothing is lost where the
    // kernel cannot.
    madvise(shared, target.ByteCount(), MADV_POPULATE_WRITE);
    const auto start = std::chrono::steady_clock::now();
    effect(target);
    const auto time = std::chrono::steady_clock::now() - start;
    // An effect that moved the picture into other memory left nothing the
    // parent can see.
    if (target.Pixels() != shared || target.Width() != width || target.Height() != height) _exit(kNoResult);
    effectNanoseconds.store(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count());
    _exit(kFinished);
}

}  // namespace

EffectChild::EffectChild() {
    void *page = mmap(nullptr, sizeof(Report), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED) report_ = new (page) Report{};
}

EffectChild::~EffectChild() {
    if (report_) munmap(report_, sizeof(Report));
}

pid_t EffectChild::Start(const Image &source, Image &target, const LiveCanvas::Effect &effect) {
    if (!report_ || !source.IsValid()) return -1;
    if (!target.HasSharedMemory() || !target.KeepsMemoryFor(source.Width(), source.Height()))
        target.CreateShared(source.Width(), source.Height());
    // Copied here, where the memory is at hand: a fresh child would first
    // have to fault in every page of both pictures.
    if (!target.IsValid() || !target.CopyFrom(source)) return -1;
    report_->effectNanoseconds.store(-1);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) RunChild(parent, target, effect, report_->effectNanoseconds);
    return pid < 0 ? -1 : pid;
}

void EffectChild::WaitUntilEnded(pid_t pid) {
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
}

std::optional<std::chrono::nanoseconds> EffectChild::Reap(pid_t pid) {
    siginfo_t info{};
    int result = 0;
    while ((result = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED)) != 0 && errno == EINTR) {
    }
    if (result != 0 || info.si_code != CLD_EXITED || info.si_status != kFinished) return std::nullopt;
    const int64_t nanoseconds = report_->effectNanoseconds.load();
    if (nanoseconds < 0) return std::nullopt;
    return std::chrono::nanoseconds(nanoseconds);
}
