#include "engine/io/FileWriteQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "engine/io/FileIo.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {


// Every test starts and ends with nothing in flight, so results never leak between tests.
class FileWriteQueueTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileWriteQueue::Finish(); }
    void TearDown() override { engine::FileWriteQueue::Finish(); }
    TempFolder dir;
};

TEST_F(FileWriteQueueTest, WritesLandInTheOrderQueuedAndReportTheirTickets) {
    const auto a = dir.path() / "a.json", b = dir.path() / "b.json";
    const std::size_t first = engine::FileWriteQueue::Queue(a, "[1]");
    const std::size_t second = engine::FileWriteQueue::Queue(b, "[x]");
    const std::size_t third = engine::FileWriteQueue::Queue(a, "[2]");
    const auto results = engine::FileWriteQueue::Finish();
    ASSERT_EQ(results.size(), 3u);
    const std::size_t tickets[] = {first, second, third};
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].ticket, tickets[i]);
        EXPECT_TRUE(results[i].ok);
    }
    EXPECT_EQ(engine::ReadWholeFile(a), "[2]");
    EXPECT_EQ(engine::ReadWholeFile(b), "[x]");
    EXPECT_TRUE(engine::FileWriteQueue::Finish().empty()) << "results are handed over once";
}

// A caller that reads, replaces or sets a file aside right after queueing sees the queued
// bytes, never the file as it was before.
TEST_F(FileWriteQueueTest, FileOperationsAfterAQueuedWriteSeeItsBytes) {
    const auto path = dir.path() / "p.json";
    ASSERT_TRUE(engine::WriteFileAtomic(path, "old"));
    const std::string big(1u << 20, 'n');

    engine::FileWriteQueue::Queue(path, big);
    engine::FileRead read = engine::ReadRegularFile(path, big.size());
    EXPECT_EQ(read.status, engine::ReadStatus::Read);
    EXPECT_TRUE(read.bytes == big);

    engine::FileWriteQueue::Queue(path, "queued");
    ASSERT_TRUE(engine::WriteFileAtomic(path, "direct"));
    EXPECT_EQ(engine::ReadWholeFile(path), "direct") << "the direct write came last";

    engine::FileWriteQueue::Queue(path, "damaged");
    ASSERT_TRUE(engine::KeepCorruptAside(path));
    EXPECT_EQ(engine::ReadWholeFile(dir.path() / "p.json.corrupt"), "damaged");
}

// A read waits only for its own file's writes: among writes to other files, queued before and
// after it, and under another spelling of its path, it still finds its last queued bytes.
TEST_F(FileWriteQueueTest, AReadAmongOtherFilesWritesFindsItsOwnLastQueuedBytes) {
    const auto target = dir.path() / "t.json";
    ASSERT_TRUE(engine::WriteFileAtomic(target, "old"));
    const std::string big(1u << 20, 'o');
    const std::string mine(1u << 20, 'm');
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string last = mine + std::to_string(round);
        engine::FileWriteQueue::Queue(dir.path() / "before.json", big);
        engine::FileWriteQueue::Queue(target, "first");
        engine::FileWriteQueue::Queue(dir.path() / "between.json", big);
        engine::FileWriteQueue::Queue(target, last);
        engine::FileWriteQueue::Queue(dir.path() / "after.json", big);
        const std::filesystem::path spelled =
            round == 0 ? target : round == 1 ? dir.path() / "." / "t.json" : std::filesystem::path(dir.path().string() + "//t.json");
        engine::FileRead read = engine::ReadRegularFile(spelled, last.size());
        EXPECT_EQ(read.status, engine::ReadStatus::Read);
        EXPECT_TRUE(read.bytes == last);
        const auto fresh = dir.path() / ("new" + std::to_string(round) + ".json");
        engine::FileWriteQueue::Queue(dir.path() / "before.json", big);
        engine::FileWriteQueue::Queue(fresh, "[1]");
        EXPECT_TRUE(engine::IsRegularFile(fresh)) << "a file whose first write is queued is there";
        engine::FileWriteQueue::Finish();
    }
}

TEST_F(FileWriteQueueTest, AWriteThatCannotLandReportsWhy) {
    const auto path = dir.path() / "missing-folder" / "a.json";
    const std::size_t ticket = engine::FileWriteQueue::Queue(path, "[1]");
    const auto results = engine::FileWriteQueue::Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].ticket, ticket);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].error, ENOENT);
    EXPECT_FALSE(engine::IsRegularFile(path));
}

// A process forked while the worker runs (the end-to-end tests fork the game) has only the forking
// thread: it gets a worker of its own instead of waiting forever on one that is not there.
// A fork waits for the queued writes, so the child reads what the parent queued before it, and
// the child writes through a worker of its own. Forked again and again with writes in flight, so
// a fork that caught the worker mid-write (inside the allocator, the loader or a static's first
// use) would show here as a child that never finishes.
TEST_F(FileWriteQueueTest, AForkedChildSeesTheParentsWritesAndWritesThroughAWorkerOfItsOwn) {
    const auto parentFile = dir.path() / "parent.json", childFile = dir.path() / "child.json";
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const std::string big(static_cast<std::size_t>(1 + round % 3) << 20, static_cast<char>('a' + round));
        const std::string childBytes = "[c" + std::to_string(round) + "]";
        engine::FileWriteQueue::Queue(parentFile, big);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const bool sawParent = engine::ReadWholeFile(parentFile) == big;
            engine::FileWriteQueue::Queue(childFile, childBytes);
            const auto results = engine::FileWriteQueue::Finish();
            const bool wrote = results.size() == 1 && results[0].ok && engine::ReadWholeFile(childFile) == childBytes;
            ::_exit(sawParent ? (wrote ? 0 : 2) : 3);
        }
        const int status = WaitOrKill(child, 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << " (2: its write, 3: the parent's)";
        const auto results = engine::FileWriteQueue::Finish();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].ok);
        EXPECT_TRUE(engine::ReadWholeFile(parentFile) == big);
        EXPECT_TRUE(engine::ReadWholeFile(childFile) == childBytes);
    }
}

}  // namespace
