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
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The parent sends a worker an index as 8 bytes. The worker sends two kinds
// of message: kReady (1 byte) when it can start on another index, and
// kFinished when an index is done, its file in place: the kind, the index
// (8 bytes), whether it succeeded (1), the length of the reason (4), then
// the reason. A worker that leaves says nothing: its socket ends.
constexpr char kReady = 'R';
constexpr char kFinished = 'F';
constexpr size_t kFinishedHeader = 1 + 8 + 1 + 4;

struct Worker {
    pid_t pid;
    int socket;                                      // the parent's end; end of file when the worker exits
    bool ready;                                      // waits for an index
    std::optional<size_t> working;                   // the index its main thread works on
    std::map<size_t, Clock::time_point> unfinished;  // handed out and not yet reported, with when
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

std::string FinishedMessage(size_t index, bool succeeded, const std::string &reason) {
    const uint64_t value = index;
    const uint32_t length = static_cast<uint32_t>(reason.size());
    std::string message(kFinishedHeader, '\0');
    message[0] = kFinished;
    std::memcpy(&message[1], &value, sizeof value);
    message[9] = succeeded ? 1 : 0;
    std::memcpy(&message[10], &length, sizeof length);
    return message + reason;
}

// The worker's end of its socket, written by its main thread and by the
// thread finishing the last index, a whole message at a time.
class ParentLine {
public:
    explicit ParentLine(int socket) : socket_(socket) {}

    bool Send(const std::string &message) {
        std::lock_guard<std::mutex> lock(mutex_);
        return SendAll(socket_, message.data(), message.size());
    }
    void Finished(size_t index, bool succeeded, const std::string &reason) {
        Send(FinishedMessage(index, succeeded, succeeded ? "" : reason));
    }
    bool NextIndex(size_t &index) {
        uint64_t value = 0;
        if (!Send(std::string(1, kReady)) || !ReceiveAll(socket_, reinterpret_cast<char *>(&value), sizeof value))
            return false;
        index = static_cast<size_t>(value);
        return true;
    }

private:
    int socket_;
    std::mutex mutex_;
};

// Runs an index's finish on a thread of its own, or here when no thread
// can start.
void StartFinishing(std::thread &finishing, ParentLine &parent, size_t index, FinishFunction finish) {
    const auto run = [&parent, index, finish] {
        std::string reason;
        const bool succeeded = finish(reason);
        parent.Finished(index, succeeded, reason);
    };
    try {
        finishing = std::thread(run);
    } catch (const std::system_error &) {
        run();
    }
}

[[noreturn]] void RunWorker(int socket, size_t index, const WorkFunction &work, const FreshFunction &mayTakeAnother) {
    ParentLine parent(socket);
    std::thread finishing;  // the last index's finish, while this one is worked on
    for (unsigned done = 1;; ++done) {
        std::string error;
        FinishFunction finish;
        bool succeeded = work(index, error, finish);
        const bool retiring = done >= kPhotosPerWorker || !mayTakeAnother();
        if (finishing.joinable()) finishing.join();
        if (succeeded && finish && !retiring) {
            StartFinishing(finishing, parent, index, std::move(finish));
        } else {
            if (succeeded && finish) succeeded = finish(error);
            parent.Finished(index, succeeded, error);
        }
        if (retiring || !parent.NextIndex(index)) break;
    }
    if (finishing.joinable()) finishing.join();
    // Straight out: the parent's buffers and exit handlers are not the worker's.
    _exit(0);
}

// Notes that the worker works on the index from now.
void Assign(Worker &worker, size_t index) {
    worker.ready = false;
    worker.working = index;
    worker.unfinished[index] = Clock::now();
}

bool HandOut(Worker &worker, size_t index) {
    const uint64_t value = index;
    Assign(worker, index);
    return SendAll(worker.socket, reinterpret_cast<const char *>(&value), sizeof value);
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
    workers.push_back({pid, ends[0], false, {}, {}, ""});
    Assign(workers.back(), index);  // the worker has it from the fork
    return true;
}

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Lets the worker go and waits for it; what its end says, for the photo it
// took with it.
std::string End(Worker &worker) {
    close(worker.socket);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return std::string("the worker stopped on signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "the worker failed without saying why";
}

// The worker is gone: the index it was working on failed with it; those
// whose files it had not yet put in place go to `again`, to be worked on
// once more.
void Lost(Worker &worker, const FinishedFunction &finished, std::deque<size_t> &again) {
    const std::string why = End(worker);
    for (const auto &[index, start] : worker.unfinished) {
        if (worker.working == index)
            finished(index, WorkResult{false, why, MillisecondsSince(start)});
        else
            again.push_back(index);
    }
}

// Takes the whole messages out of what the worker sent: reports the
// indices finished and notes when it is ready for another.
void TakeMessages(Worker &worker, const FinishedFunction &finished) {
    std::string &in = worker.received;
    while (!in.empty()) {
        if (in[0] == kReady) {
            worker.ready = true;
            worker.working.reset();
            in.erase(0, 1);
            continue;
        }
        uint64_t index = 0;
        uint32_t length = 0;
        if (in.size() < kFinishedHeader) return;
        std::memcpy(&index, &in[1], sizeof index);
        std::memcpy(&length, &in[10], sizeof length);
        if (in.size() < kFinishedHeader + length) return;
        WorkResult result{in[9] != 0, in.substr(kFinishedHeader, length), 0};
        in.erase(0, kFinishedHeader + length);
        if (const auto handedOut = worker.unfinished.find(index); handedOut != worker.unfinished.end()) {
            result.milliseconds = MillisecondsSince(handedOut->second);
            worker.unfinished.erase(handedOut);
        }
        if (worker.working == index) worker.working.reset();
        finished(static_cast<size_t>(index), result);
    }
}

// Waits up to a quarter second for messages and ends; reports the indices
// finished and keeps the workers that are still there.
void CollectMessages(std::vector<Worker> &workers, const FinishedFunction &finished, std::deque<size_t> &again) {
    std::vector<pollfd> watched;
    for (const Worker &worker : workers) watched.push_back({worker.socket, POLLIN, 0});
    if (poll(watched.data(), watched.size(), 250) <= 0) return;
    std::vector<Worker> still;
    for (size_t i = 0; i < workers.size(); ++i) {
        Worker &worker = workers[i];
        char buffer[4096];
        const ssize_t n = watched[i].revents == 0 ? -1 : read(worker.socket, buffer, sizeof buffer);
        if (n > 0) {
            worker.received.append(buffer, static_cast<size_t>(n));
            TakeMessages(worker, finished);
        }
        if (watched[i].revents == 0 || n > 0 || (n < 0 && errno == EINTR))
            still.push_back(std::move(worker));
        else
            Lost(worker, finished, again);
    }
    workers = std::move(still);
}

}  // namespace

void RunInWorkers(size_t count, unsigned jobs, const WorkFunction &work, const FreshFunction &mayTakeAnother,
                  const FinishedFunction &finished, const std::function<void()> &tick) {
    std::vector<Worker> workers;
    std::deque<size_t> again;  // given back by workers that were lost (see Lost)
    size_t next = 0;
    const auto more = [&] { return !again.empty() || next < count; };
    const auto take = [&] {
        if (again.empty()) return next++;
        const size_t index = again.front();
        again.pop_front();
        return index;
    };
    for (;;) {
        // A ready worker takes the next photo at once; new workers start
        // while there are fewer than `jobs`.
        for (Worker &worker : workers)
            if (worker.ready && more()) HandOut(worker, take());
        while (more() && workers.size() < jobs) {
            const size_t index = take();
            std::string error;
            if (StartWorker(index, work, mayTakeAnother, workers, error)) continue;
            // Out of processes: wait for a running one, or give this photo up.
            if (!workers.empty()) {
                again.push_front(index);
                break;
            }
            finished(index, WorkResult{false, error, 0});
        }
        bool anyUnfinished = false;
        for (const Worker &worker : workers) anyUnfinished = anyUnfinished || !worker.unfinished.empty();
        if (!anyUnfinished && !more()) break;
        CollectMessages(workers, finished, again);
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
