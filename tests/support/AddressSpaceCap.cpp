// SPDX-License-Identifier: GPL-3.0-or-later
#include "AddressSpaceCap.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Measures the address space from the first field of /proc/self/statm, which counts pages, and
// sets RLIMIT_AS that far plus the headroom. RunWithAddressSpaceCap measures and caps after the
// fork, so the parent keeps its own limit.
size_t AddressSpaceInUse() {
    FILE *statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return static_cast<size_t>(pages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

bool CapAddressSpace(size_t headroom) {
    const rlimit cap{AddressSpaceInUse() + headroom, RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &cap) == 0;
}

int RunWithAddressSpaceCap(size_t headroom, const std::function<int()> &body) {
    const pid_t child = fork();
    if (child == 0) {
        if (!CapAddressSpace(headroom)) _exit(125);
        // _exit skips the exit handlers and stdio buffers inherited from the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
