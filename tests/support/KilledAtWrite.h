#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Device.h"
#include "engine/io/FileIo.h"
#include "support/ChildProcess.h"
#include "support/ForkedRuns.h"
#include "support/TempFolder.h"

// Runs `play` in a forked child that ends at once, as a kill would, just before its `n`-th file
// write from the fork (1 = the first) replaces its file; the writes before it have landed. True
// when the child ended there; false when `play` wrote fewer files.
namespace killed_at_write {
inline std::atomic<int> seen{0};
inline int at = 0;
inline constexpr int kKilled = 78;
inline void CountOrKill(const std::filesystem::path&, std::string_view) {
    if (++seen == at) ::_exit(kKilled);
}
}  // namespace killed_at_write

template <class Play>
bool KilledAtWrite(int n, Play play) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        killed_at_write::seen = 0;
        killed_at_write::at = n;
        engine::SetBeforeReplaceHook(killed_at_write::CountOrKill);
        play();
        ::_exit(0);
    }
    const int status = WaitOrKill(child, 60);
    return WIFEXITED(status) && WEXITSTATUS(status) == killed_at_write::kKilled;
}

// For n = 1, 2, ... up to `most`: `play` killed at its n-th write, each on its own copy of the
// data folder as it is now, and then `look(result)` as the start after that kill. The results
// stop at the first n that `play` does not reach.
template <class Result, class Play, class Look>
std::vector<Result> KillAtEachWrite(int most, Play play, Look look) {
    const std::filesystem::path folder = engine::Device::PersistentDataPath();
    const auto runs = RunForked<Result>(
        static_cast<std::size_t>(most),
        [&](std::size_t i, Result& result) {
            TempFolder copy;
            std::error_code ec;
            std::filesystem::copy(folder, copy.path(), std::filesystem::copy_options::recursive, ec);
            if (ec) return false;
            engine::Device::SetPersistentDataPath(copy.path());
            if (!KilledAtWrite(static_cast<int>(i) + 1, play)) return false;
            look(result);
            return true;
        },
        120);
    std::vector<Result> out;
    for (const auto& run : runs) {
        if (!run) break;
        out.push_back(*run);
    }
    return out;
}
