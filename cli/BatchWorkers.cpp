// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchWorkers.h"

#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The parent sends a worker an index as 8 bytes; the worker answers with
// the length of its message (4 bytes), whether it succeeded and whether it
// exits now (1 byte each), then the message.
constexpr size_t kReplyHeader = 6;

struct Worker {
    pid_t pid;
    int socket;  // the parent's end; end of file when the worker exits
    bool busy;
    size_t index;
    Clock::time_point start;
    std::string received;
};

bool SendAll(int socket, const char *data, size_t size) {
    while (size > 0) {
        const ssize_t n = send(socket, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReceiveAll(int socket, char *data, size_t size) {
    while (size > 0) {
        const ssize_t n = read(socket, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Reply(bool succeeded, bool retiring, const std::string &message) {
    const uint32_t length = static_cast<uint32_t>(message.size());
    std::string reply(kReplyHeader, '\0');
    std::memcpy(reply.data(), &length, sizeof length);
    reply[4] = succeeded ? 1 : 0;
    reply[5] = retiring ? 1 : 0;
    return reply + message;
}

[[noreturn]] void RunWorker(int socket, size_t index, const WorkFunction &work, const FreshFunction &mayTakeAnother) {
    for (unsigned done = 1;; ++done) {
        std::string error;
        const bool succeeded = work(index, error);
        const bool retiring = done >= kPhotosPerWorker || !mayTakeAnother();
        const std::string reply = Reply(succeeded, retiring, succeeded ? "" : error);
        uint64_t next = 0;
        if (!SendAll(socket, reply.data(), reply.size()) || retiring ||
            !ReceiveAll(socket, reinterpret_cast<char *>(&next), sizeof next))
            break;
        index = static_cast<size_t>(next);
    }
    // Straight out: the parent's buffers and exit handlers are not the worker's.
    _exit(0);
}

// Starts a worker on the index; false with the reason when none could start.
bool StartWorker(size_t index, const WorkFunction &work, const FreshFunction &mayTakeAnother,
                 std::vector<Worker> &workers, std::string &error) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        return false;
    }
    // Whatever waits in the parent's buffers must not be written twice.
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        // Holding the other workers' ends open would keep them from ever
        // seeing the end of their work.
        for (const Worker &other : workers) close(other.socket);
        RunWorker(ends[1], index, work, mayTakeAnother);
    }
    close(ends[1]);
    if (pid < 0) {
        error = std::string("cannot start a worker: ") + std::strerror(errno);
        close(ends[0]);
        return false;
    }
    workers.push_back({pid, ends[0], true, index, start, ""});
    return true;
}

bool HandOut(Worker &worker, size_t index) {
    const uint64_t value = index;
    worker.busy = true;
    worker.index = index;
    worker.start = Clock::now();
    return SendAll(worker.socket, reinterpret_cast<const char *>(&value), sizeof value);
}

// Lets the worker go and waits for it; what its end says about the photo
// it was working on, if any.
WorkResult End(Worker &worker) {
    close(worker.socket);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    WorkResult result;
    result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - worker.start).count();
    if (WIFSIGNALED(status))
        result.message = std::string("the worker stopped on signal ") + std::to_string(WTERMSIG(status)) + " (" +
                         strsignal(WTERMSIG(status)) + ")";
    else
        result.message = "the worker failed without saying why";
    return result;
}

// Takes a whole reply out of what the worker sent, if there is one:
// reports the photo and says whether the worker exits now.
bool TakeReply(Worker &worker, const FinishedFunction &finished, bool &retiring) {
    uint32_t length = 0;
    if (worker.received.size() < kReplyHeader) return false;
    std::memcpy(&length, worker.received.data(), sizeof length);
    if (worker.received.size() < kReplyHeader + length) return false;
    WorkResult result;
    result.succeeded = worker.received[4] != 0;
    result.message = worker.received.substr(kReplyHeader, length);
    result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - worker.start).count();
    retiring = worker.received[5] != 0;
    worker.received.erase(0, kReplyHeader + length);
    worker.busy = false;
    finished(worker.index, result);
    return true;
}

// Waits up to a quarter second for replies and ends; reports the photos
// finished and keeps the workers that can take another.
void CollectReplies(std::vector<Worker> &workers, const FinishedFunction &finished) {
    std::vector<pollfd> watched;
    for (const Worker &worker : workers) watched.push_back({worker.socket, POLLIN, 0});
    if (poll(watched.data(), watched.size(), 250) <= 0) return;
    std::vector<Worker> still;
    for (size_t i = 0; i < workers.size(); ++i) {
        Worker &worker = workers[i];
        if (watched[i].revents == 0) {
            still.push_back(std::move(worker));
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(worker.socket, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            still.push_back(std::move(worker));
            continue;
        }
        if (n > 0) {
            worker.received.append(buffer, static_cast<size_t>(n));
            bool retiring = false;
            if (TakeReply(worker, finished, retiring) && retiring)
                End(worker);
            else
                still.push_back(std::move(worker));
            continue;
        }
        // The worker is gone without a reply: it crashed on its photo.
        const bool busy = worker.busy;
        const WorkResult result = End(worker);
        if (busy) finished(worker.index, result);
    }
    workers = std::move(still);
}

}  // namespace

void RunInWorkers(size_t count, unsigned jobs, const WorkFunction &work, const FreshFunction &mayTakeAnother,
                  const FinishedFunction &finished, const std::function<void()> &tick) {
    std::vector<Worker> workers;
    size_t next = 0;
    for (;;) {
        // A free worker takes the next photo at once; new workers start
        // while there are fewer than `jobs`.
        for (Worker &worker : workers)
            if (!worker.busy && next < count) HandOut(worker, next++);
        while (next < count && workers.size() < jobs) {
            std::string error;
            if (StartWorker(next, work, mayTakeAnother, workers, error)) {
                ++next;
                continue;
            }
            // Out of processes: wait for a running one, or give this photo up.
            if (!workers.empty()) break;
            finished(next++, WorkResult{false, error, 0});
        }
        bool anyBusy = false;
        for (const Worker &worker : workers) anyBusy = anyBusy || worker.busy;
        if (!anyBusy) break;
        CollectReplies(workers, finished);
        tick();
    }
    for (Worker &worker : workers) End(worker);
}

unsigned AvailableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}
