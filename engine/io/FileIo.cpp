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

// A name in the target's folder that no other writer of this process or another one picks:
// created with O_EXCL, retried on a clash.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.parent_path();
    const std::string stem = "." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder / (stem + std::to_string(counter++));
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileWriteQueue::WaitFor(path);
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

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    FileWriteQueue::Wait();
    if (path.empty() || !path.has_filename()) return false;
    std::filesystem::path tempPath;
    Fd fd(CreateTemporary(path, tempPath));
    if (fd.get() < 0) return false;
    bool ok = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    if (ok) {
        if (BeforeReplaceHook hook = beforeReplace.load()) hook(path, bytes);
        ok = ::rename(tempPath.c_str(), path.c_str()) == 0;
    }
    if (!ok) {
        const int why = errno;  // the caller reports the write's failure, not the clean-up's
        ::unlink(tempPath.c_str());
        errno = why;
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

bool WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes) {
    FileRead old = ReadRegularFile(path, bytes.size());
    if (old.status == ReadStatus::Read && old.bytes == bytes) return true;
    return WriteFileAtomic(path, bytes);
}

bool KeepCorruptAside(const std::filesystem::path& path) {
    // It changes the disk: the queued writes land first, as for a direct write.
    FileWriteQueue::Wait();
    if (!IsRegularFile(path)) return false;
    auto generation = [&path](int n) {
        std::filesystem::path p = path;
        p += ".corrupt";
        if (n > 0) p += "." + std::to_string(n);
        return p;
    };
    for (int n = kCorruptGenerations - 1; n > 0; --n) {
        if (IsRegularFile(generation(n - 1))) ::rename(generation(n - 1).c_str(), generation(n).c_str());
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
