#include "engine/io/FileIo.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WritePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIoTest : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path file = temp.path() / "List_SingleValue.json";
    const std::string oldBytes = "old progress, must survive";
};

TEST_F(FileIoTest, ReadWholeFileGivesExactBytesOrNothing) {
    const std::string bytes = std::string("a\0b\r\n\xFF", 6) + std::string(100000, 'x');
    WritePlain(file, bytes);
    EXPECT_EQ(engine::ReadWholeFile(file), bytes);
    WritePlain(file, "");
    EXPECT_EQ(engine::ReadWholeFile(file), "");
    EXPECT_FALSE(engine::ReadWholeFile(temp.path() / "missing.json").has_value());
    EXPECT_FALSE(engine::ReadWholeFile(temp.path()).has_value());
}

TEST_F(FileIoTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, "first"));
    EXPECT_EQ(engine::ReadWholeFile(file), "first");
    ASSERT_TRUE(engine::WriteFileAtomic(file, "second, longer than the first"));
    ASSERT_TRUE(engine::WriteFileAtomic(file, "3"));
    EXPECT_EQ(engine::ReadWholeFile(file), "3");
    ASSERT_TRUE(engine::WriteFileAtomic(file, ""));
    EXPECT_EQ(engine::ReadWholeFile(file), "");
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

// A write that fails half-way (here: the file size limit, which also binds root) must not touch
// the old file.
TEST_F(FileIoTest, FailedWriteKeepsTheOldFileWhole) {
    WritePlain(file, oldBytes);
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool written = engine::WriteFileAtomic(file, std::string(100000, 'n'));

    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(engine::ReadWholeFile(file), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

TEST_F(FileIoTest, FailedRenameRemovesTheTemporary) {
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directory(file);
    WritePlain(file / "inside", oldBytes);
    EXPECT_FALSE(engine::WriteFileAtomic(file, "new"));
    EXPECT_EQ(engine::ReadWholeFile(file / "inside"), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

TEST_F(FileIoTest, WriteWhereNoTemporaryCanBeMadeFails) {
    EXPECT_FALSE(engine::WriteFileAtomic(temp.path() / "no-such-folder" / "a.json", "x"));
    EXPECT_FALSE(engine::WriteFileAtomic(fs::path(), "x"));
}

TEST_F(FileIoTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    WritePlain(file, oldBytes);
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(engine::WriteFileAtomic(file, "new"));
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(engine::ReadWholeFile(file), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

TEST_F(FileIoTest, CorruptFileIsKeptAsideReplacingAnOlderOne) {
    const fs::path corrupt = temp.path() / "List_SingleValue.json.corrupt";
    WritePlain(file, "damaged once");
    ASSERT_TRUE(engine::KeepCorruptAside(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(engine::ReadWholeFile(corrupt), "damaged once");

    WritePlain(file, "damaged twice");
    ASSERT_TRUE(engine::KeepCorruptAside(file));
    EXPECT_EQ(engine::ReadWholeFile(corrupt), "damaged twice");
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json.corrupt"});

    EXPECT_FALSE(engine::KeepCorruptAside(file));
    EXPECT_EQ(engine::ReadWholeFile(corrupt), "damaged twice");
}

}  // namespace
