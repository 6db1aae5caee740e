#pragma once

#include <cstddef>

namespace engine {

// Fresh heap for a big scene build, made ready ahead of it. A build that creates thousands of
// small objects on never-touched memory stalls on the kernel filling each new page on first
// write (over half of a battle's pool fill). Begin takes the memory from the heap on the calling
// thread and has a worker write every page while the frames before the build go on; Settle joins
// the worker and gives the memory back to the heap, kept there, so the build's objects land on
// pages already in place. Only the allocator's state changes: nothing the game holds.
// Both run on the thread that will build (the heap's arena is per thread).
class HeapAhead {
public:
    // Does nothing while a reserve is pending, or where the allocator cannot keep freed memory.
    static void Begin(std::size_t bytes);
    // Joins the worker and frees the reserve into the heap; nothing to do when none is pending.
    static void Settle();
    static bool Pending();
    // Bytes the last Settle handed back to the heap (0 before the first).
    static std::size_t LastSettledBytes();
};

}  // namespace engine
