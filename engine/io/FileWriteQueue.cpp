#include "engine/io/FileWriteQueue.h"

#include "engine/core/ForkSafeWorker.h"
#include "engine/io/FileIo.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace engine {

namespace {

struct Job {
    std::size_t ticket;
    std::filesystem::path path;
    std::filesystem::path normal;  // `path` lexically normal, as reads compare it
    std::string bytes;
    std::filesystem::path previous;
};

class Worker {
public:
    explicit Worker(std::size_t lastTicket = 0) : lastTicket_(lastTicket) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_) {
            thread_->join();
            delete thread_;
        }
    }

    // The child's worker goes on from the forking thread's own count, which nothing else changes.
    static Worker* StartInChild(const Worker& parent) { return new Worker(parent.lastTicket_); }

    std::size_t Queue(std::filesystem::path path, std::string bytes, std::filesystem::path previous) {
        std::filesystem::path normal = path.lexically_normal();
        std::lock_guard lock(mutex_);
        if (!thread_) thread_ = new std::thread([this] { Run(); });
        const std::size_t ticket = ++lastTicket_;
        jobs_.push_back({ticket, std::move(path), std::move(normal), std::move(bytes), std::move(previous)});
        ++inFlight_;
        wake_.notify_all();
        return ticket;
    }

    bool Idle() {
        std::lock_guard lock(mutex_);
        return inFlight_ == 0;
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        if (inFlight_ == 0 || (thread_ && std::this_thread::get_id() == thread_->get_id())) return;
        landed_.wait(lock, [this] { return inFlight_ == 0; });
    }

    void WaitFor(const std::filesystem::path& path) {
        std::unique_lock lock(mutex_);
        if (inFlight_ == 0 || (thread_ && std::this_thread::get_id() == thread_->get_id())) return;
        const std::filesystem::path p = path.lexically_normal();
        landed_.wait(lock, [this, &p] { return !Pending(p); });
    }

    // Before a fork: lets the queue drain and keeps the lock, so the worker sits in its wait and
    // holds nothing of the runtime's (allocator, loader, static-init guards) that the child needs.
    void HoldForFork() {
        std::unique_lock lock(mutex_);
        if (thread_ && std::this_thread::get_id() != thread_->get_id())
            landed_.wait(lock, [this] { return inFlight_ == 0 && parked_; });
        lock.release();
    }

    void ReleaseAfterFork() { mutex_.unlock(); }

    std::vector<FileWriteQueue::Result> Finish() {
        Wait();
        std::lock_guard lock(mutex_);
        std::vector<FileWriteQueue::Result> out;
        out.swap(results_);
        return out;
    }

private:
    // A write to the path is queued or in hand (called with the lock held).
    bool Pending(const std::filesystem::path& normal) const {
        if (inHand_ && inHandPath_ == normal) return true;
        for (const Job& j : jobs_)
            if (j.normal == normal) return true;
        return false;
    }

    // Drains the queue before it stops, so the writes of a quitting game still land.
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            parked_ = true;
            landed_.notify_all();
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            parked_ = false;
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            inHand_ = true;
            inHandPath_ = job.normal;
            lock.unlock();
            errno = 0;
            const bool ok = WriteFileIfChanged(job.path, job.bytes, job.previous);
            const int error = ok ? 0 : errno;
            lock.lock();
            results_.push_back({job.ticket, ok, error});
            inHand_ = false;
            --inFlight_;
            // Every landing: a reader may wait for this one file only.
            landed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, landed_;
    std::deque<Job> jobs_;
    std::vector<FileWriteQueue::Result> results_;
    std::size_t lastTicket_ = 0;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    bool parked_ = false;  // the worker is inside its wait for jobs
    bool inHand_ = false;  // a write taken off the queue has not landed yet
    std::filesystem::path inHandPath_;
    std::thread* thread_ = nullptr;
};

// A fork waits for the queued writes too, so the child sees every write queued before it.
Worker& TheWorker() { return ForkSafeWorker<Worker>::Get(); }

}  // namespace

std::size_t FileWriteQueue::Queue(std::filesystem::path path, std::string bytes, std::filesystem::path previous) {
    return TheWorker().Queue(std::move(path), std::move(bytes), std::move(previous));
}

bool FileWriteQueue::Idle() { return TheWorker().Idle(); }

void FileWriteQueue::Wait() { TheWorker().Wait(); }

void FileWriteQueue::WaitFor(const std::filesystem::path& path) { TheWorker().WaitFor(path); }

std::vector<FileWriteQueue::Result> FileWriteQueue::Finish() { return TheWorker().Finish(); }

}  // namespace engine
