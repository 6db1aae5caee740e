#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `count` independent jobs, each in a forked child of this process, several at once, and
// hands back what each returned. The game keeps its state in statics, so a child is the only way
// to play several seeded battles side by side; each starts from this process's state at the fork,
// as it would have in turn. `job(i, result)` returns whether it passed; a job that failed,
// crashed or outlived `secondsEach` comes back empty.
template <class Result, class Job>
std::vector<std::optional<Result>> RunForked(std::size_t count, Job job, int secondsEach) {
    static_assert(std::is_trivially_copyable_v<Result>, "a result crosses a pipe as bytes");
    struct Child {
        pid_t pid;
        int fd;
        std::size_t index;
        std::chrono::steady_clock::time_point started;
    };
    std::vector<std::optional<Result>> results(count);
    std::vector<Child> running;
    const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 10);
    std::size_t next = 0;
    while (next < count || !running.empty()) {
        while (next < count && running.size() < parallel) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0) break;
            // Nothing buffered before the fork may be printed twice.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(pipeFds[0]);
                // A child never outlives a parent killed by a timeout.
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                Result r{};
                const char passed = job(next, r) ? 1 : 0;
                std::fflush(nullptr);
                const bool sent = ::write(pipeFds[1], &passed, 1) == 1 &&
                                  ::write(pipeFds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
                ::_exit(sent ? 0 : 1);
            }
            ::close(pipeFds[1]);
            if (pid < 0) {
                ::close(pipeFds[0]);
                ++next;  // left empty: reported as failed
                continue;
            }
            running.push_back({pid, pipeFds[0], next++, std::chrono::steady_clock::now()});
        }
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            pid_t done = ::waitpid(it->pid, &status, WNOHANG);
            const bool late = std::chrono::steady_clock::now() - it->started > std::chrono::seconds(secondsEach);
            if (done != it->pid && late) {
                ::kill(it->pid, SIGKILL);
                done = ::waitpid(it->pid, &status, 0);
                status = -1;
            }
            if (done != it->pid) {
                ++it;
                continue;
            }
            // The child wrote before it exited; its bytes wait in the pipe.
            char bytes[1 + sizeof(Result)];
            std::size_t got = 0;
            for (ssize_t n; got < sizeof bytes && (n = ::read(it->fd, bytes + got, sizeof bytes - got)) > 0;)
                got += static_cast<std::size_t>(n);
            if (status == 0 && got == sizeof bytes && bytes[0] == 1) {
                Result r;
                std::memcpy(&r, bytes + 1, sizeof r);
                results[it->index] = r;
            }
            ::close(it->fd);
            it = running.erase(it);
        }
        if (!running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return results;
}
