// SPDX-License-Identifier: GPL-3.0-or-later
// BatchWorkers.h - runs work in child processes, one photo each, at most
// `jobs` at a time.
//
// A child is a copy of this process as it stood before the first photo, so
// every photo starts from the same state a one-step command starts from
// (each plug-in loaded afresh, its generator at the start), whatever the
// number of jobs and whatever order photos finish in. A child that crashes
// takes only its own photo with it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct WorkResult {
    bool succeeded = false;
    std::string message;  // why not, when it failed
    long long milliseconds = 0;
};

// In the child: does the work for one index; false with the reason in `error`.
using WorkFunction = std::function<bool(size_t index, std::string &error)>;
// In the parent, as each child ends.
using FinishedFunction = std::function<void(size_t index, const WorkResult &result)>;

// Runs work(0..count-1), calling finished for each and tick about four
// times a second while children run.
void RunInWorkers(size_t count, unsigned jobs, const WorkFunction &work, const FinishedFunction &finished,
                  const std::function<void()> &tick);

// The processors this process may run on (at least 1).
unsigned AvailableProcessors();
