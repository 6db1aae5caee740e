#include "engine/audio/ClipReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Wav.h"
#include "engine/core/ForkSafeWorker.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// The file's bytes, read to its end in as few calls as its size allows. No wait for queued disk
// writes: the game never writes its asset folder, and the worker must not block on the writer.
bool ReadBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) bytes.resize(bytes.size() + 16384);  // grown since the stat
            const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            have += static_cast<std::size_t>(n);
        }
        bytes.resize(have);
    }
    ::close(fd);
    return ok;
}

class Reader : public ParkingWorker {
public:
    ~Reader() {
        StopAndJoin([this] { order_.clear(); });
    }

    void Queue(const std::string& key, const std::filesystem::path& file, const std::string& path) {
        std::lock_guard lock(mutex_);
        if (!entries_.try_emplace(key, Entry{file, path, State::Queued, {}}).second) return;
        order_.push_back(key);
        if (!thread_) thread_ = new std::thread([this] { Run(); });
        wake_.notify_all();
    }

    bool Take(const std::string& key, clip_reader::Result& out) {
        std::unique_lock lock(mutex_);
        auto it = entries_.find(key);
        if (it == entries_.end()) return false;
        if (it->second.state == State::Queued) {
            entries_.erase(it);  // its place in the order is skipped
            return false;
        }
        // Element addresses outlive a rehash by another Queue during the wait; iterators do not.
        Entry* entry = &it->second;
        done_.wait(lock, [entry] { return entry->state == State::Done; });
        out = std::move(entry->result);
        entries_.erase(key);
        return true;
    }

    static Reader* StartInChild(const Reader&) { return new Reader; }

private:
    enum class State { Queued, Busy, Done };
    struct Entry {
        std::filesystem::path file;
        std::string path;
        State state;
        clip_reader::Result result;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        while (ParkUntilWork(lock, [this] { return !order_.empty(); })) {
            const std::string key = std::move(order_.front());
            order_.pop_front();
            auto it = entries_.find(key);
            if (it == entries_.end() || it->second.state != State::Queued) continue;
            // A busy entry is never erased, and element addresses outlive a rehash, so `entry`
            // stays valid while the lock is let go.
            Entry* entry = &it->second;
            entry->state = State::Busy;
            const std::filesystem::path file = entry->file;
            const std::string path = entry->path;
            lock.unlock();
            clip_reader::Result result;
            result.clip = std::make_unique<AudioClip>();
            result.read = ReadClipFile(file, path, *result.clip);
            lock.lock();
            entry->result = std::move(result);
            entry->state = State::Done;
            done_.notify_all();
        }
    }

    std::deque<std::string> order_;
    std::unordered_map<std::string, Entry> entries_;
};

// In a forked child the clips queued before the fork are read on their load.
Reader& TheReader() { return ForkSafeWorker<Reader>::Get(); }

}  // namespace

ClipRead ReadClipFile(const std::filesystem::path& file, const std::string& path, AudioClip& clip) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(file, bytes)) return ClipRead::Missing;
    clip.path = path;
    return ParseWav(bytes, clip) ? ClipRead::Read : ClipRead::Damaged;
}

namespace clip_reader {

void Queue(const std::string& key, const std::filesystem::path& file, const std::string& path) {
    TheReader().Queue(key, file, path);
}

bool Take(const std::string& key, Result& out) { return TheReader().Take(key, out); }

}  // namespace clip_reader

}  // namespace engine
