#include "engine/io/FileReadAhead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ChildProcess.h"

namespace {

// Pictures of the build's asset folder, which lies on a disk: a RAM disk's pages never leave.
std::vector<std::string> AssetPictures(std::size_t count) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(EF_TEST_ASSET_DIR) + "/SpriteData")) {
        if (e.is_regular_file() && e.path().extension() == ".png" && e.file_size() > 0) out.push_back(e.path().string());
        if (out.size() == count) break;
    }
    return out;
}

// Whether the file's first page is in the system's file cache; `drop` asks for it to leave first.
bool FirstPageCached(const std::string& file, bool drop = false) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (drop) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    const long page = ::sysconf(_SC_PAGESIZE);
    void* map = ::mmap(nullptr, static_cast<std::size_t>(page), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    unsigned char resident = 0;
    const bool ok = ::mincore(map, static_cast<std::size_t>(page), &resident) == 0;
    ::munmap(map, static_cast<std::size_t>(page));
    return ok && (resident & 1) != 0;
}

// Files pushed out of the file cache are back in it once their turn has come; a missing file in
// the list is passed over without holding up the ones after it.
TEST(FileReadAheadTest, FilesOutOfTheCacheAreInItAfterTheirTurn) {
    std::vector<std::string> files = AssetPictures(60);
    ASSERT_FALSE(files.empty());
    int dropped = 0;
    for (const std::string& f : files) dropped += FirstPageCached(f, true) ? 0 : 1;
    if (dropped == 0) GTEST_SKIP() << "this file system keeps every page (a RAM disk?)";
    files.insert(files.begin() + static_cast<std::ptrdiff_t>(files.size() / 2), "/nonexistent/endless-field/none.png");
    engine::FileReadAhead::Queue(files);
    engine::FileReadAhead::Wait();
    for (const std::string& f : files) {
        if (f.find("/nonexistent/") == std::string::npos) {
            EXPECT_TRUE(FirstPageCached(f)) << f;
        }
    }
}

// A fork waits for the file in hand, and the child reads ahead through a worker of its own.
// Forked again and again with files in flight, so a fork that caught the worker mid-read would
// show as a hung child.
TEST(FileReadAheadTest, AForkedChildReadsAheadOnItsOwn) {
    const std::vector<std::string> files = AssetPictures(400);
    ASSERT_FALSE(files.empty());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        engine::FileReadAhead::Queue(files);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::FileReadAhead::Queue({files.front(), files.back()});
            engine::FileReadAhead::Wait();
            ::_exit(0);
        }
        const int status = WaitOrKill(child, 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    engine::FileReadAhead::Wait();
}

}  // namespace
