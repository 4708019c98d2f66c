// SPDX-License-Identifier: GPL-3.0-or-later
#include "LatencyTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Holds at most one waiting input between StartInput, which notes its label and time, and
// FinishRepaint, which prints and clears it.
struct Pending {
    // Only the pointer is kept, so the text must outlive the wait; null means no input is waiting.
    const char *what = nullptr;
    Clock::time_point since;
};

bool Enabled() {
    // Read once, at the first call: changing the variable later has no effect.
    static const bool enabled = std::getenv("VELMORA_LATENCY_TRACE") != nullptr;
    return enabled;
}

Pending pending;

}  // namespace

void LatencyTrace::StartInput(const char *what) {
    if (!Enabled()) return;
    pending = {what, Clock::now()};
}

void LatencyTrace::FinishRepaint() {
    if (!Enabled() || !pending.what) return;
    const std::chrono::duration<double, std::milli> taken = Clock::now() - pending.since;
    std::fprintf(stderr, "latency: %s %.1f ms\n", pending.what, taken.count());
    std::fflush(stderr);
    pending.what = nullptr;
}

void LatencyTrace::ReportLiveCanvas(double milliseconds, double effectMilliseconds) {
    if (!Enabled()) return;
    std::fprintf(stderr, "live canvas: %.1f ms, effect %.1f ms\n", milliseconds, effectMilliseconds);
    std::fflush(stderr);
}
