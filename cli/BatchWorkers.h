// SPDX-License-Identifier: GPL-3.0-or-later
// BatchWorkers.h - runs work in child processes, at most `jobs` at a time.
//
// A worker is a copy of this process as it stood before the first photo; it
// takes one index after another from the parent, as soon as it is free, so
// that a photo costs no process start and the memory of the last photo is
// there for the next. Every photo still starts from the same state a
// one-step command starts from, as long as the work leaves nothing behind
// (the plug-ins are loaded and unloaded for each step); when it may have,
// `mayTakeAnother` says no and the worker is replaced by a fresh copy. A
// worker is also replaced after kPhotosPerWorker photos, so that memory a
// library never gives back cannot pile up over thousands of photos. A worker
// that crashes takes only the photo it was working on with it.
//
// The last part of a photo's work, waiting for its file to reach the disk,
// runs on a second thread of the worker while the worker goes on to the
// next photo: it takes no processor, and with two workers each wait is
// about twice as long (the file system commits one at a time). A photo is
// reported only when that part is done too; one whose file was not yet in
// place when its worker crashed on the next photo is worked on again.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct WorkResult {
    bool succeeded = false;
    std::string message;  // why not, when it failed
    long long milliseconds = 0;
};

// In the child: what is left of an index's work once the processor's part
// is done (putting its file in place); false with the reason in `error`.
using FinishFunction = std::function<bool(std::string &error)>;
// In the child: does the work for one index; false with the reason in
// `error`. It may leave the rest in `finish`, which then runs on another
// thread while the next index is worked on.
using WorkFunction = std::function<bool(size_t index, std::string &error, FinishFunction &finish)>;
// In the child, after each index: whether the process is still fit for another.
using FreshFunction = std::function<bool()>;
// In the parent, as each index is finished.
using FinishedFunction = std::function<void(size_t index, const WorkResult &result)>;

constexpr unsigned kPhotosPerWorker = 100;

// Runs work(0..count-1), calling finished for each and tick about four
// times a second while workers run.
void RunInWorkers(size_t count, unsigned jobs, const WorkFunction &work, const FreshFunction &mayTakeAnother,
                  const FinishedFunction &finished, const std::function<void()> &tick);

// The processors this process may run on (at least 1).
unsigned AvailableProcessors();
