#pragma once

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

// A job killed as it is about to change the disk for the k-th time: the child runs `job` under
// this process's trace, and at the entry of its k-th call that makes the disk's state move on (a
// flush, a rename, a link or an unlink) it is killed before the call runs. Walking k from 1 up to
// the run that finishes kills the job at every such point in turn, deterministically.
// Untraceable: this machine lets no process trace its child (a sandbox without ptrace).
enum class KilledRun { Killed, Finished, Failed, Untraceable };

// Only where the call numbers below are known; elsewhere every run reports Failed.
inline constexpr bool kCanKillAtDiskCalls =
#if defined(__x86_64__)
    true;
#else
    false;
#endif

inline bool IsDiskChangingCall(long number) {
#if defined(__x86_64__)
    switch (number) {
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_rename:
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_link:
        case SYS_linkat:
        case SYS_unlink:
        case SYS_unlinkat:
        case SYS_rmdir:
            return true;
        default:
            return false;
    }
#else
    (void)number;
    return false;
#endif
}

// The job must not start threads that change the disk: only the forked thread is traced.
inline KilledRun RunKilledAtDiskCall(int k, const std::function<void()>& job) {
    if (!kCanKillAtDiskCalls) return KilledRun::Failed;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return KilledRun::Failed;
    constexpr int kNoTrace = 111;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kNoTrace);
        ::raise(SIGSTOP);
        job();
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return KilledRun::Failed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoTrace) return KilledRun::Untraceable;
    if (!WIFSTOPPED(status)) return KilledRun::Failed;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int seen = 0;
    bool entering = true;
    int passOn = 0;  // a signal the child got, handed on as it resumes
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<long>(passOn))) != 0) break;
        passOn = 0;
        if (::waitpid(child, &status, 0) != child) break;
        if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? KilledRun::Finished : KilledRun::Failed;
        if (WIFSIGNALED(status)) return KilledRun::Failed;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);
            continue;
        }
#if defined(__x86_64__)
        if (entering) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
            if (IsDiskChangingCall(static_cast<long>(regs.orig_rax)) && ++seen == k) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return KilledRun::Killed;
            }
        }
#endif
        entering = !entering;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return KilledRun::Failed;
}
