#pragma once

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// The forked child's exit status; a child still running after `seconds` is killed, so a hang
// fails the test at once instead of stalling the whole run.
inline int WaitOrKill(pid_t child, int seconds) {
    int status = -1;
    for (int waited = 0; waited < seconds * 100; ++waited) {
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        ::usleep(10 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return status;
}
