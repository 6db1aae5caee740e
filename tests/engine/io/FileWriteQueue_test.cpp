#include "engine/io/FileWriteQueue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "engine/io/FileIo.h"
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
TEST_F(FileWriteQueueTest, AForkedChildWritesThroughAWorkerOfItsOwn) {
    const auto parentFile = dir.path() / "parent.json", childFile = dir.path() / "child.json";
    const std::string big(4u << 20, 'p');
    engine::FileWriteQueue::Queue(parentFile, big);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FileWriteQueue::Queue(childFile, "[c]");
        const auto results = engine::FileWriteQueue::Finish();
        ::_exit(results.size() == 1 && results[0].ok && engine::ReadWholeFile(childFile) == "[c]" ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const auto results = engine::FileWriteQueue::Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_TRUE(engine::ReadWholeFile(parentFile) == big);
}

}  // namespace
