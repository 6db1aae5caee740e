#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Atomic writes (WriteFileIfChanged) handed to one worker thread, so a frame never waits on the
// disk. Writes land in the order they were queued, and every file operation of FileIo.h that
// changes the disk waits for the queue to drain first, so the disk sees the calls in their order.
// A read waits only for the queued writes of its own file: the others cannot change what it reads.
// Writes still queued at exit land before the process ends.
class FileWriteQueue {
public:
    struct Result {
        std::size_t ticket = 0;
        bool ok = false;
        int error = 0;  // errno of a failed write
    };

    // Queues the write and returns its ticket at once; the bytes are taken as they are now. The
    // replaced file is kept as `previous` when one is given (WriteFileIfChanged).
    static std::size_t Queue(std::filesystem::path path, std::string bytes, std::filesystem::path previous = {});
    // True when no queued write is still in flight.
    static bool Idle();
    // Blocks until every queued write has landed. A no-op on the worker itself.
    static void Wait();
    // Blocks until no queued write of `path` (compared as lexically normal paths) is still in
    // flight. A no-op on the worker itself.
    static void WaitFor(const std::filesystem::path& path);
    // Waits, then hands over the results of the writes landed since the last call, in order.
    static std::vector<Result> Finish();
};

}  // namespace engine
