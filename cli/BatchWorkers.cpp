// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
    size_t index;
    pid_t pid;
    int pipe;  // the child's message comes through it; end of file when it exits
    Clock::time_point start;
    std::string message;
};

[[noreturn]] void RunChild(size_t index, int pipe, const WorkFunction &work) {
    std::string error;
    const bool succeeded = work(index, error);
    if (!succeeded) {
        size_t written = 0;
        while (written < error.size()) {
            const ssize_t n = write(pipe, error.data() + written, error.size() - written);
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) written += static_cast<size_t>(n);
        }
    }
    // Straight out: the parent's buffers and exit handlers are not the child's.
    _exit(succeeded ? 0 : 1);
}

// Starts a child for the index; false with the reason when none could start.
bool StartWorker(size_t index, const WorkFunction &work, std::vector<Worker> &running, std::string &error) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        return false;
    }
    // Whatever waits in the parent's buffers must not be written twice.
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        RunChild(index, ends[1], work);
    }
    close(ends[1]);
    if (pid < 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        close(ends[0]);
        return false;
    }
    running.push_back({index, pid, ends[0], start, ""});
    return true;
}

WorkResult Reap(Worker &worker) {
    close(worker.pipe);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    WorkResult result;
    result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - worker.start).count();
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.message = worker.message;
    if (WIFSIGNALED(status))
        result.message = std::string("the worker stopped on signal ") + std::to_string(WTERMSIG(status)) + " (" +
                         strsignal(WTERMSIG(status)) + ")";
    else if (!result.succeeded && result.message.empty())
        result.message = "the worker failed without saying why";
    return result;
}

// Waits up to a quarter second for children's messages and ends; reaps
// the ones that have exited.
void CollectFinished(std::vector<Worker> &running, const FinishedFunction &finished) {
    std::vector<pollfd> watched;
    for (const Worker &worker : running) watched.push_back({worker.pipe, POLLIN, 0});
    if (poll(watched.data(), watched.size(), 250) <= 0) return;
    std::vector<Worker> still;
    for (size_t i = 0; i < running.size(); ++i) {
        Worker &worker = running[i];
        if (watched[i].revents == 0) {
            still.push_back(std::move(worker));
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(worker.pipe, buffer, sizeof buffer);
        if (n > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) worker.message.append(buffer, static_cast<size_t>(n));
            still.push_back(std::move(worker));
            continue;
        }
        finished(worker.index, Reap(worker));
    }
    running = std::move(still);
}

}  // namespace

void RunInWorkers(size_t count, unsigned jobs, const WorkFunction &work, const FinishedFunction &finished,
                  const std::function<void()> &tick) {
    std::vector<Worker> running;
    size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && running.size() < jobs) {
            std::string error;
            if (StartWorker(next, work, running, error)) {
                ++next;
                continue;
            }
            // Out of processes: wait for a running one, or give this photo up.
            if (!running.empty()) break;
            finished(next++, WorkResult{false, error, 0});
        }
        if (!running.empty()) CollectFinished(running, finished);
        tick();
    }
}

unsigned AvailableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}
