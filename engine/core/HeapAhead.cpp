#include "engine/core/HeapAhead.h"

#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Pieces under the allocator's smallest mmap threshold (128 KiB), so they come from the heap
// itself and, freed, stay there for the small objects that follow.
constexpr std::size_t kPiece = 64 * 1024;
// Freed memory above this stays in the process instead of going back to the kernel at once.
constexpr std::size_t kKeep = 256u * 1024u * 1024u;

struct Reserve {
    std::vector<void*> pieces;
    std::thread worker;
    std::size_t lastSettled = 0;
    bool pending = false;

    void Join() {
        if (worker.joinable()) worker.join();
    }
    ~Reserve() {
        Join();
        for (void* p : pieces) std::free(p);
    }
};

Reserve& TheReserve() {
    static Reserve r;
    return r;
}

#if defined(__GLIBC__)
// fork() keeps only the calling thread: the worker finishes its pages first, so the child gets
// a reserve with nothing running on it.
void BeforeFork() { TheReserve().Join(); }

void TouchPages(std::vector<void*> pieces) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t step = page > 0 ? static_cast<std::size_t>(page) : 4096u;
    for (void* p : pieces) {
        volatile unsigned char* bytes = static_cast<unsigned char*>(p);
        for (std::size_t at = 0; at < kPiece; at += step) bytes[at] = 0;
    }
}
#endif

}  // namespace

void HeapAhead::Begin(std::size_t bytes) {
#if defined(__GLIBC__)
    Reserve& r = TheReserve();
    if (r.pending || bytes == 0) return;
    static const bool prepared = [] {
        ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeep));
        ::pthread_atfork(BeforeFork, nullptr, nullptr);
        return true;
    }();
    (void)prepared;
    const std::size_t count = (bytes + kPiece - 1) / kPiece;
    r.pieces.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        if (void* p = std::malloc(kPiece)) r.pieces.push_back(p);
    r.pending = true;
    r.worker = std::thread(TouchPages, r.pieces);
#else
    (void)bytes;
#endif
}

void HeapAhead::Settle() {
    Reserve& r = TheReserve();
    if (!r.pending) return;
    r.Join();
    // Last first: each piece then joins the free space above it.
    for (auto it = r.pieces.rbegin(); it != r.pieces.rend(); ++it) std::free(*it);
    r.lastSettled = r.pieces.size() * kPiece;
    r.pieces.clear();
    r.pieces.shrink_to_fit();
    r.pending = false;
}

bool HeapAhead::Pending() { return TheReserve().pending; }

std::size_t HeapAhead::LastSettledBytes() { return TheReserve().lastSettled; }

}  // namespace engine
