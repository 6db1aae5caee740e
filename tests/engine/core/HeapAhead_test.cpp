#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/HeapAhead.h"

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using engine::HeapAhead;

constexpr std::size_t kMiB = 1024u * 1024u;

// AddressSanitizer brings an allocator of its own: glibc's heap statistics then read zero.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

class HeapAheadTest : public ::testing::Test {
protected:
    void SetUp() override { HeapAhead::Settle(); }
    void TearDown() override { HeapAhead::Settle(); }
};

TEST_F(HeapAheadTest, SettleWithoutBeginDoesNothingAndASecondBeginWaitsForTheFirst) {
    const std::size_t before = HeapAhead::LastSettledBytes();
    HeapAhead::Settle();
    EXPECT_FALSE(HeapAhead::Pending());
    EXPECT_EQ(HeapAhead::LastSettledBytes(), before);
#if defined(__GLIBC__)
    HeapAhead::Begin(2 * kMiB);
    EXPECT_TRUE(HeapAhead::Pending());
    HeapAhead::Begin(6 * kMiB);
    HeapAhead::Settle();
    EXPECT_FALSE(HeapAhead::Pending());
    EXPECT_EQ(HeapAhead::LastSettledBytes(), 2 * kMiB);
#endif
}

#if defined(__GLIBC__)
// What settles stays in the heap, and the small objects after it take that memory instead of
// growing the heap: handed back to the kernel, the build would touch fresh pages again.
TEST_F(HeapAheadTest, SettledMemoryStaysInTheHeapForTheObjectsThatFollow) {
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps no glibc heap statistics";
    constexpr std::size_t kReady = 16 * kMiB;
    HeapAhead::Begin(kReady);
    HeapAhead::Settle();
    ASSERT_EQ(HeapAhead::LastSettledBytes(), kReady);
    const struct mallinfo2 settled = ::mallinfo2();
    EXPECT_GE(settled.fordblks, kReady);

    std::vector<void*> objects;
    objects.reserve(12 * kMiB / 256);
    for (std::size_t made = 0; made < 12 * kMiB; made += 256) objects.push_back(std::malloc(256));
    const struct mallinfo2 after = ::mallinfo2();
    for (void* p : objects) std::free(p);
    EXPECT_EQ(after.arena, settled.arena) << "the objects grew the heap";
}

// fork() keeps only the calling thread: the child gets the reserve with no worker on it and
// settles it like any other.
TEST_F(HeapAheadTest, AChildForkedWhilePendingSettlesAndExits) {
    HeapAhead::Begin(8 * kMiB);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HeapAhead::Settle();
        ::_exit(!HeapAhead::Pending() && HeapAhead::LastSettledBytes() == 8 * kMiB ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    HeapAhead::Settle();
    EXPECT_EQ(HeapAhead::LastSettledBytes(), 8 * kMiB);
}
#endif

}  // namespace
