// SPDX-License-Identifier: GPL-3.0-or-later
// TwoThreads.h - splitting a routine's rows over two threads inside one
// call. The second thread always ends before the call returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

// Below this many bytes of work a second thread costs more than it saves.
constexpr size_t kBytesWorthASecondThread = size_t{1} << 20;

// The process-wide switch: with this environment variable set to 1 every
// effect keeps to the calling thread (batch workers, which already run one
// photo per processor, set it). It lives in the environment because each
// plug-in carries its own copy of this code, and the environment is the one
// thing the program and every plug-in loaded into it share.
constexpr const char *kOneThreadVariable = "VELMORA_EFFECT_THREADS";

inline bool SecondThreadAllowed() {
    const char *value = std::getenv(kOneThreadVariable);
    return !(value && std::strcmp(value, "1") == 0);
}

// Call only while the process runs a single thread (the environment is not
// guarded against a concurrent reader).
inline void AllowSecondThread(bool allowed) {
    if (allowed)
        unsetenv(kOneThreadVariable);
    else
        setenv(kOneThreadVariable, "1", 1);
}

// Runs work(first, end) over [begin, end) of rows (or any index range):
// the upper half on a second thread and the lower half on this one when
// `bytes` is large enough, else all of it here. `work` must give the same
// result whichever way the range is cut, so it may only write its own
// rows. When no thread can be started, or the switch above forbids it, the
// whole range runs here.
template <typename Work>
void RunOnTwoThreads(uint32_t begin, uint32_t end, size_t bytes, const Work &work) {
    if (end <= begin + 1 || bytes < kBytesWorthASecondThread || !SecondThreadAllowed()) {
        work(begin, end);
        return;
    }
    const uint32_t middle = begin + (end - begin) / 2;
    std::thread upper;
    try {
        upper = std::thread([&work, middle, end] { work(middle, end); });
    } catch (...) {
        work(begin, end);
        return;
    }
    work(begin, middle);
    upper.join();
}
