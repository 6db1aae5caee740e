#include "engine/io/FileReadAhead.h"

#include "engine/core/ForkSafeWorker.h"

#include <deque>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

class Reader : public ParkingWorker {
public:
    ~Reader() {
        // Names not yet begun are dropped; no data is lost by that.
        StopAndJoin([this] { todo_.clear(); });
    }

    void Queue(std::vector<std::string> files) {
        if (files.empty()) return;
        std::lock_guard lock(mutex_);
        for (std::string& f : files) todo_.push_back(std::move(f));
        if (!thread_) thread_ = new std::thread([this] { Run(); });
        wake_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        if (!thread_) return;
        done_.wait(lock, [this] { return todo_.empty() && !busy_; });
    }

    // The child reads nothing ahead of what the parent had queued: its loads read for themselves.
    static Reader* StartInChild(const Reader&) { return new Reader; }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (ParkUntilWork(lock, [this] { return !todo_.empty(); })) {
            const std::string file = std::move(todo_.front());
            todo_.pop_front();
            busy_ = true;
            lock.unlock();
            Touch(file);
            lock.lock();
            busy_ = false;
        }
    }

    static void Touch(const std::string& file) {
        // O_NONBLOCK keeps a FIFO without a writer from stalling the worker in open.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return;
        char block[4096];
        [[maybe_unused]] const ssize_t got = ::read(fd, block, sizeof block);
        ::close(fd);
    }

    std::deque<std::string> todo_;
    bool busy_ = false;
};

Reader& TheReader() { return ForkSafeWorker<Reader>::Get(); }

}  // namespace

void FileReadAhead::Queue(std::vector<std::string> files) { TheReader().Queue(std::move(files)); }

void FileReadAhead::Wait() { TheReader().Wait(); }

}  // namespace engine
