// SPDX-License-Identifier: GPL-3.0-or-later
// EffectChild.h - an effect worked out in a forked child process, so that
// it can be stopped at once (SIGKILL) even deep inside a plug-in, which
// has no way to be interrupted, and so that a crashing plug-in takes only
// the child with it.
//
// The source is copied into the target picture, whose memory is shared
// with the child (Image::CreateShared), before the fork: a fresh child
// would have to fault in every page of both pictures first, which costs
// far more than the copy. The child runs the effect on the target in
// place, writes its own effect time into a small shared report and leaves
// with _exit: it never returns into the caller, runs no exit handlers and
// touches nothing but the target and the report. It dies with the thread
// that started it.
//
// Who kills a child must not kill a process that took over its pid: wait
// with WaitUntilEnded, which leaves the child unreaped so that its pid
// stays taken, stop killing it, and only then Reap it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "Image.h"
#include "LiveCanvas.h"

class EffectChild {
public:
    EffectChild();
    ~EffectChild();
    EffectChild(const EffectChild &) = delete;
    EffectChild &operator=(const EffectChild &) = delete;

    // Copies `source` into `target`, made a shared picture of the
    // source's shape unless it already is one, and starts a child working
    // out `effect` there. Its pid, or -1 when no child could start (no
    // shared memory, no process): then the effect was not run.
    pid_t Start(const Image &source, Image &target, const LiveCanvas::Effect &effect);

    // Blocks until the child has ended, without reaping it.
    static void WaitUntilEnded(pid_t pid);

    // Reaps the ended child: its effect time when it finished the effect
    // (the target then holds the result), nothing when it was killed,
    // crashed or could not work.
    std::optional<std::chrono::nanoseconds> Reap(pid_t pid);

private:
    // One page shared with the children, taken once.
    struct Report {
        std::atomic<int64_t> effectNanoseconds;
    };
    Report *report_ = nullptr;
};
