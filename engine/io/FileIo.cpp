#include "engine/io/FileIo.h"

#include "engine/io/FileWriteQueue.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename itself is made durable by syncing the folder; a folder that cannot be opened or
// synced (some file systems refuse) does not undo a write that has already replaced the file.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary's name in the target's folder, ".<name>.tmp.<pid>.<n>", which RemoveStaleTemporaries
// knows; `n` counts up, so no other writer of this process picks it, and the pid keeps other
// processes' apart.
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() /
           ("." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++));
}

// Created with O_EXCL, retried on a clash.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TemporaryName(path);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes `bytes` to a new temporary beside `path`, flushed to the disk; false removes it.
bool WriteTemporary(const std::filesystem::path& path, std::string_view bytes, std::filesystem::path& tempPath) {
    Fd fd(CreateTemporary(path, tempPath));
    if (fd.get() < 0) return false;
    bool ok = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    if (!ok) {
        const int why = errno;
        ::unlink(tempPath.c_str());
        errno = why;
    }
    return ok;
}

bool WriteFileAtomicHere(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path tempPath;
    if (!WriteTemporary(path, bytes, tempPath)) return false;
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int why = errno;
        ::unlink(tempPath.c_str());
        errno = why;
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

// The regular file at `path` becomes `previous` as well: a hard link made under a temporary name
// and renamed over `previous`, so `previous` is always one whole generation. Where the file system
// has no hard links, a copy of the bytes. Nothing to keep (no file, or not a regular one) is no
// failure. The caller's errno is left as it was.
void KeepPrevious(const std::filesystem::path& path, const std::filesystem::path& previous) {
    const int callerErrno = errno;
    struct stat info {};
    if (previous.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        errno = callerErrno;
        return;
    }
    bool linked = false;
    for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
        const std::filesystem::path link = TemporaryName(previous);
        if (::link(path.c_str(), link.c_str()) == 0) {
            linked = true;
            ::rename(link.c_str(), previous.c_str());
            // A rename between two links of one file does nothing and leaves the name behind.
            ::unlink(link.c_str());
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (!linked) {
        FileRead old = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
        if (old.status == ReadStatus::Read) WriteFileAtomicHere(previous, old.bytes);
    }
    errno = callerErrno;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileWriteQueue::WaitFor(path);
    return ReadRegularFileOnDisk(path, maxBytes);
}

FileRead ReadRegularFileOnDisk(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {ReadStatus::Unreadable, {}};
    if (!S_ISREG(info.st_mode)) return {ReadStatus::NotRegular, {}};
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) return {ReadStatus::TooLarge, {}};
    FileRead out{ReadStatus::Read, {}};
    if (info.st_size > 0) out.bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {ReadStatus::Unreadable, {}};
        }
        if (n == 0) break;
        if (out.bytes.size() + static_cast<size_t>(n) > maxBytes) return {ReadStatus::TooLarge, {}};
        out.bytes.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileRead read = ReadRegularFile(path, std::numeric_limits<std::size_t>::max());
    if (read.status != ReadStatus::Read) return std::nullopt;
    return std::move(read.bytes);
}

bool IsRegularFile(const std::filesystem::path& path) {
    FileWriteQueue::WaitFor(path);
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

namespace {
std::atomic<BeforeReplaceHook> beforeReplace{nullptr};
}  // namespace

void SetBeforeReplaceHook(BeforeReplaceHook hook) { beforeReplace.store(hook); }

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& previous) {
    FileWriteQueue::Wait();
    if (path.empty() || !path.has_filename()) return false;
    std::filesystem::path tempPath;
    if (!WriteTemporary(path, bytes, tempPath)) return false;
    if (BeforeReplaceHook hook = beforeReplace.load()) hook(path, bytes);
    KeepPrevious(path, previous);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int why = errno;  // the caller reports the write's failure, not the clean-up's
        ::unlink(tempPath.c_str());
        errno = why;
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& previous) {
    FileRead old = ReadRegularFile(path, bytes.size());
    if (old.status == ReadStatus::Read && old.bytes == bytes) return true;
    return WriteFileAtomic(path, bytes, previous);
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& previous) {
    FileWriteQueue::Wait();
    KeepPrevious(to, previous);
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    SyncFolder(to.parent_path());
    return true;
}

bool IsNonRegularEntry(const std::filesystem::path& path) {
    FileWriteQueue::WaitFor(path);
    std::error_code ec;
    const bool there = std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
    return there && !std::filesystem::is_regular_file(path, ec);
}

bool KeepCorruptAside(const std::filesystem::path& path) {
    // It changes the disk: the queued writes land first, as for a direct write.
    FileWriteQueue::Wait();
    auto there = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
    };
    if (!there(path)) return false;
    auto generation = [&path](int n) {
        std::filesystem::path p = path;
        p += ".corrupt";
        if (n > 0) p += "." + std::to_string(n);
        return p;
    };
    // The oldest goes first: a rename cannot replace a folder that holds something.
    std::error_code ec;
    if (there(generation(kCorruptGenerations - 1))) std::filesystem::remove_all(generation(kCorruptGenerations - 1), ec);
    for (int n = kCorruptGenerations - 1; n > 0; --n) {
        if (there(generation(n - 1))) ::rename(generation(n - 1).c_str(), generation(n).c_str());
    }
    return ::rename(path.c_str(), generation(0).c_str()) == 0;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    FileWriteQueue::Wait();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : it) {
        // ".<name>.tmp.<pid>.<n>", as CreateTemporary makes them.
        const std::string name = entry.path().filename().string();
        if (name.size() < 2 || name[0] != '.') continue;
        const std::size_t tmp = name.rfind(".tmp.");
        if (tmp == std::string::npos || tmp == 0) continue;
        const std::string rest = name.substr(tmp + 5);
        const std::size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) continue;
        const std::string pidText = rest.substr(0, dot), counterText = rest.substr(dot + 1);
        auto digits = [](const std::string& t) { return t.find_first_not_of("0123456789") == std::string::npos; };
        if (!digits(pidText) || !digits(counterText) || pidText.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pidText));
        const bool running = pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
        if (running || !entry.is_regular_file(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace engine
