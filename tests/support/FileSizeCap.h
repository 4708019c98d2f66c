// SPDX-License-Identifier: GPL-3.0-or-later
// FileSizeCap.h - running a piece of a test in a child process that may
// not write files beyond a size, which is how a full disk looks to a
// writer without needing a small file system (RLIMIT_FSIZE).
#pragma once

#include <cstddef>
#include <functional>

// How a write past the cap ends.
enum class PastTheCap {
    FailsTheWrite,    // SIGXFSZ ignored: the write fails with EFBIG
    KillsTheProcess,  // SIGXFSZ as it comes: the child dies mid-write
};

// Forks; the child caps the size of the files it writes at `bytes`, runs
// `body` and exits with its result. Returns that result, or 128 + the
// signal number when the child was killed.
int RunWithFileSizeCap(size_t bytes, PastTheCap past, const std::function<int()> &body);
