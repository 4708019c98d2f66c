// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileSizeCap.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// Forks a child that first settles how SIGXFSZ is handled and then sets RLIMIT_FSIZE, so neither
// reaches the parent, and turns the child's wait status into one number.
int RunWithFileSizeCap(size_t bytes, PastTheCap past, const std::function<int()> &body) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, past == PastTheCap::FailsTheWrite ? SIG_IGN : SIG_DFL);
        const rlimit cap{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(125);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
