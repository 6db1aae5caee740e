/*
 * Tests reading, atomic replacement, setting aside and clean-up of files on a real file system,
 * with stress on what survives a failed or killed write. The fixture gives each test a folder and
 * one target path in it; a test puts something at that path, calls the engine and then checks the
 * bytes. Many also compare the listing of the whole folder, so a forgotten temporary fails the
 * test just as lost data does. Signal handling, the file size limit and folder permissions outlast
 * a single call, so the tests that change them put them back.
 */
#include "engine/io/FileIo.h"

#include "support/KillAtDiskCall.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void WritePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The order of a directory iterator is unspecified, so the names are sorted to compare with a
// fixed list. Names that start with a dot are listed too, which is what makes leftover temporaries
// visible.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIoTest : public ::testing::Test {
protected:
    // The folder must stay declared before the path, since members are initialised in that order
    // and the path is built from the folder.
    TempFolder temp;
    fs::path file = temp.path() / "List_SingleValue.json";
    const std::string oldBytes = "old progress, must survive";
};

TEST_F(FileIoTest, ReadWholeFileGivesExactBytesOrNothing) {
    // The explicit length of 6 keeps the bytes after the embedded zero, where a plain literal
    // would end. Line ends and 0xFF must come back unchanged too.
    const std::string bytes = std::string("a\0b\r\n\xFF", 6) + std::string(100000, 'x');
    WritePlain(file, bytes);
    EXPECT_EQ(engine::ReadWholeFile(file), bytes);
    WritePlain(file, "");
    // An empty file gives empty text, which callers can tell from the empty optional for a missing
    // file or a folder.
    EXPECT_EQ(engine::ReadWholeFile(file), "");
    EXPECT_FALSE(engine::ReadWholeFile(temp.path() / "missing.json").has_value());
    EXPECT_FALSE(engine::ReadWholeFile(temp.path()).has_value());
}

TEST_F(FileIoTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, "first"));
    EXPECT_EQ(engine::ReadWholeFile(file), "first");
    ASSERT_TRUE(engine::WriteFileAtomic(file, "second, longer than the first"));
    // Shorter than the text before it, so a write over the old bytes that did not cut the file
    // would leave a tail.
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
    // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write call fail with an error that the engine can report.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 100000
    // bytes written below cannot fit in 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    const bool written = engine::WriteFileAtomic(file, std::string(100000, 'n'));

    // Limit and handler go back before the checks, as they bind the whole process and would reach
    // later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(engine::ReadWholeFile(file), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

TEST_F(FileIoTest, FailedRenameRemovesTheTemporary) {
    // A folder in the target's place cannot be replaced by a file.
    fs::create_directory(file);
    // The content shows afterwards that the folder was neither emptied nor replaced.
    WritePlain(file / "inside", oldBytes);
    EXPECT_FALSE(engine::WriteFileAtomic(file, "new"));
    EXPECT_EQ(engine::ReadWholeFile(file / "inside"), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

TEST_F(FileIoTest, WriteWhereNoTemporaryCanBeMadeFails) {
    // Two ways to have no place for a temporary: the parent folder is missing, or the path is
    // empty. Both must give false.
    EXPECT_FALSE(engine::WriteFileAtomic(temp.path() / "no-such-folder" / "a.json", "x"));
    EXPECT_FALSE(engine::WriteFileAtomic(fs::path(), "x"));
}

TEST_F(FileIoTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    WritePlain(file, oldBytes);
    // Without write permission no entry can be added or renamed in the folder. Write permission
    // comes back before the checks, which also lets the folder be emptied later.
    fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(engine::WriteFileAtomic(file, "new"));
    fs::permissions(temp.path(), fs::perms::owner_all);
    EXPECT_EQ(engine::ReadWholeFile(file), oldBytes);
    EXPECT_EQ(FolderEntries(temp.path()), std::vector<std::string>{"List_SingleValue.json"});
}

// A second damage of the same file must not destroy the first copy: a few generations stay,
// newest first, the oldest dropped.
TEST_F(FileIoTest, CorruptCopiesKeepGenerationsNewestFirstOldestDropped) {
    const std::string corrupt = file.string() + ".corrupt";
    // One round more than is kept, so the first damage falls out. With 3 generations, rounds 1 to
    // 4 would leave 4 in ".corrupt", 3 in ".corrupt.1" and 2 in ".corrupt.2".
    for (int n = 1; n <= engine::kCorruptGenerations + 1; ++n) {
        WritePlain(file, "damage " + std::to_string(n));
        ASSERT_TRUE(engine::KeepCorruptAside(file));
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(engine::ReadWholeFile(corrupt), "damage " + std::to_string(engine::kCorruptGenerations + 1));
    for (int g = 1; g < engine::kCorruptGenerations; ++g) {
        EXPECT_EQ(engine::ReadWholeFile(corrupt + "." + std::to_string(g)),
                  "damage " + std::to_string(engine::kCorruptGenerations + 1 - g));
    }
    EXPECT_EQ(FolderEntries(temp.path()).size(), static_cast<std::size_t>(engine::kCorruptGenerations));

    // The last round already moved the file away. With nothing to set aside the call gives false
    // and must not shift or drop the copies.
    EXPECT_FALSE(engine::KeepCorruptAside(file));
    EXPECT_EQ(FolderEntries(temp.path()).size(), static_cast<std::size_t>(engine::kCorruptGenerations));
}

// Whatever stands where a file belongs is moved aside, not only a damaged file.
TEST_F(FileIoTest, AFolderAFifoOrALinkInPlaceOfAFileIsKeptAsideToo) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder with something in it",
         [](const fs::path& p) {
             // A folder with content cannot be removed by a plain remove, so dropping the oldest
             // generation has to delete the whole tree.
             fs::create_directories(p / "inside");
             WritePlain(p / "inside" / "x", "x");
         }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each kind starts from an empty folder, or copies of the kind before would count as
        // generations.
        for (const auto& entry : fs::directory_iterator(temp.path())) fs::remove_all(entry.path());
        // More than the kept generations, so the oldest, of the same kind, is dropped once.
        for (int n = 0; n <= engine::kCorruptGenerations; ++n) {
            c.make(file);
            // The dangling link counts as an entry although its target does not exist, so the
            // check must look at the link itself.
            EXPECT_TRUE(engine::IsNonRegularEntry(file));
            ASSERT_TRUE(engine::KeepCorruptAside(file));
            EXPECT_FALSE(engine::IsNonRegularEntry(file));
        }
        EXPECT_EQ(FolderEntries(temp.path()).size(), static_cast<std::size_t>(engine::kCorruptGenerations));
        std::error_code ec;
        // symlink_status does not follow links; fs::exists would call the kept dangling link
        // missing.
        EXPECT_NE(fs::symlink_status(file.string() + ".corrupt", ec).type(), fs::file_type::not_found);
    }
    WritePlain(file, "a file");
    EXPECT_FALSE(engine::IsNonRegularEntry(file));
    EXPECT_FALSE(engine::IsNonRegularEntry(temp.path() / "missing"));
}

// The generation a write replaces becomes `previous`, and a kill at any disk call of the write
// leaves the file whole (old or new) and `previous` whole: the new one never stands without the
// one before it kept.
TEST_F(FileIoTest, TheReplacedGenerationIsKeptWholeUnderAKillAtEveryDiskCall) {
    if (!kCanKillAtDiskCalls) GTEST_SKIP() << "the disk calls are known only on x86-64";
    const fs::path previous = file.string() + ".last-good";
    int k = 1;
    // Each round rebuilds the same two files and kills the write one disk call later than the
    // round before. The loop ends when the write gets through without being killed, so each of its
    // disk calls has had its turn.
    for (;; ++k) {
        for (const auto& entry : fs::directory_iterator(temp.path())) fs::remove_all(entry.path());
        ASSERT_TRUE(engine::WriteFileAtomic(previous, "generation 0"));
        ASSERT_TRUE(engine::WriteFileAtomic(file, "generation 1"));
        const KilledRun run = RunKilledAtDiskCall(k, [&] { engine::WriteFileIfChanged(file, "generation 2", previous); });
        if (run == KilledRun::Untraceable) GTEST_SKIP() << "no process may trace its child here";
        ASSERT_NE(run, KilledRun::Failed) << k;
        // A killed write may leave its temporary behind. It is cleared first, so that the listing
        // must show exactly the two real files.
        engine::RemoveStaleTemporaries(temp.path());
        const auto now = engine::ReadWholeFile(file), kept = engine::ReadWholeFile(previous);
        EXPECT_EQ(FolderEntries(temp.path()), (std::vector<std::string>{"List_SingleValue.json", "List_SingleValue.json.last-good"})) << k;
        // A kill can also come after the new file is in place. Generation 2 then stands although
        // the run did not finish, and generation 1 must already be the kept copy.
        if (run == KilledRun::Finished || now == "generation 2") {
            EXPECT_EQ(now, "generation 2") << k;
            EXPECT_EQ(kept, "generation 1") << k;
        } else {
            EXPECT_EQ(now, "generation 1") << k;
            // While the file still holds generation 1, the kept copy may be the older one or
            // already a copy of generation 1, depending on whether the kill came before or after
            // its replacement.
            EXPECT_TRUE(kept == "generation 0" || kept == "generation 1") << k;
        }
        if (run == KilledRun::Finished) break;
        // Stops the loop if the write never reports a finished run.
        ASSERT_LT(k, 100);
    }
    // Not one file under two names: damage to the file in place cannot reach the copy.
    struct stat a {}, b {};
    ASSERT_EQ(::stat(file.c_str(), &a), 0);
    ASSERT_EQ(::stat(previous.c_str(), &b), 0);
    EXPECT_NE(a.st_ino, b.st_ino);
    // Nothing to keep: the first write of a file leaves `previous` as it was.
    fs::remove(file);
    // The last round left generation 1 in the kept copy, and this write must not disturb it.
    ASSERT_TRUE(engine::WriteFileAtomic(file, "generation 3", previous));
    EXPECT_EQ(engine::ReadWholeFile(previous), "generation 1");
    // The final round killed nothing, so the number of kills is one less than k.
    RecordProperty("kill points", k - 1);
}

// Nothing that is not a regular file is read, and nothing blocks: a FIFO without a writer, an
// endless device, a folder.
TEST_F(FileIoTest, ReadsOnlyRegularFilesWithoutBlockingAndWithinTheLimit) {
    const fs::path fifo = temp.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    WritePlain(file, std::string(100, 'x'));
    struct Case {
        const char* what;
        fs::path path;
        std::size_t limit;
        engine::ReadStatus status;
    };
    // The limit is inclusive: the 100-byte file is read at 100 and too large at 99. A path that
    // runs through a regular file counts as missing, not as an error of its own.
    const Case cases[] = {
        {"fifo", fifo, 1000, engine::ReadStatus::NotRegular},
        {"endless device", "/dev/zero", 1000, engine::ReadStatus::NotRegular},
        {"folder", temp.path(), 1000, engine::ReadStatus::NotRegular},
        {"missing", temp.path() / "none", 1000, engine::ReadStatus::Missing},
        {"under a file", file / "x", 1000, engine::ReadStatus::Missing},
        {"at the limit", file, 100, engine::ReadStatus::Read},
        {"past the limit", file, 99, engine::ReadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::FileRead read = engine::ReadRegularFile(c.path, c.limit);
        EXPECT_EQ(read.status, c.status);
        // A refused read hands back no bytes, so a caller cannot take part of a file for the
        // whole.
        if (c.status != engine::ReadStatus::Read) EXPECT_TRUE(read.bytes.empty());
    }
    EXPECT_EQ(engine::ReadWholeFile(fifo), std::nullopt);
    EXPECT_EQ(engine::ReadWholeFile("/dev/zero"), std::nullopt);
}

// Unchanged bytes are not written again: the file stays the same inode with the same time.
TEST_F(FileIoTest, WriteIfChangedLeavesAnEqualFileUntouched) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, oldBytes));
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_TRUE(engine::WriteFileIfChanged(file, oldBytes));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A replacement is a new file made while the old one still exists, so even equal bytes written
    // again would show as another inode.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // Each text differs from what the round before left. The first only adds a character, so a
    // comparison that stopped at the old length would miss it; the others shrink the file, at last
    // to nothing.
    for (const std::string& bytes : {oldBytes + "!", std::string("short"), std::string()}) {
        EXPECT_TRUE(engine::WriteFileIfChanged(file, bytes));
        EXPECT_EQ(engine::ReadWholeFile(file), bytes);
    }
    EXPECT_FALSE(engine::WriteFileIfChanged(temp.path() / "none" / "x", oldBytes));
}

// Temporaries of killed saves go; those of a writer still running, and other files, stay.
TEST_F(FileIoTest, StaleTemporariesAreRemovedOthersKept) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit leaves at once, without flushing output buffers copied from the parent or running its
    // exit handlers.
    if (child == 0) ::_exit(0);
    // Waiting also reaps the child; until then its id would still count as an existing process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // a process id that no longer runs

    const std::string dead = std::to_string(child), own = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());  // runs, and is not this process
    // The second name carries this process's own id and is removed as well. Process ids are
    // reused, so the id alone does not show that this process made the file.
    const std::vector<std::string> stale = {".List_SingleValue.json.tmp." + dead + ".0",
                                            ".Array_Int_AutoSaveGame.json.tmp." + own + ".17"};
    // Each name misses one condition: its writer still runs, it is a plain save, it lacks the
    // leading dot, its process id is not a number, or the number after the last dot is absent.
    const std::vector<std::string> kept = {".List_GlobalValue.json.tmp." + parent + ".3", "List_SingleValue.json",
                                           "notes.tmp.1.2", ".List_Book.json.tmp.x.1", ".a.tmp." + dead + "."};
    for (const auto& name : stale) WritePlain(temp.path() / name, "half a save");
    for (const auto& name : kept) WritePlain(temp.path() / name, "keep");

    // The return value counts the files removed; a folder that does not exist gives 0 rather than
    // an error.
    EXPECT_EQ(engine::RemoveStaleTemporaries(temp.path()), static_cast<int>(stale.size()));
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(temp.path()), expected);
    EXPECT_EQ(engine::RemoveStaleTemporaries(temp.path() / "none"), 0);
}

}  // namespace
