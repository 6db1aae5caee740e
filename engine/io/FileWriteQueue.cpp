#include "engine/io/FileWriteQueue.h"

#include "engine/io/FileIo.h"

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <pthread.h>
#include <thread>

namespace engine {

namespace {

struct Job {
    std::size_t ticket;
    std::filesystem::path path;
    std::string bytes;
};

class Worker {
public:
    Worker();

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

    // fork() keeps only the calling thread: the mutex is held across it, and the child forgets
    // the worker and the writes it had (the parent lands them), and makes its own when it needs one.
    void BeforeFork() { mutex_.lock(); }
    void AfterForkInParent() { mutex_.unlock(); }
    void AfterForkInChild() {
        static std::thread* orphan;  // the parent's, which nothing runs here; kept reachable
        orphan = thread_;
        thread_ = nullptr;
        jobs_.clear();
        results_.clear();
        inFlight_ = 0;
        new (&wake_) std::condition_variable;
        new (&landed_) std::condition_variable;
        mutex_.unlock();
    }

    std::size_t Queue(std::filesystem::path path, std::string bytes) {
        std::lock_guard lock(mutex_);
        if (!thread_) thread_ = new std::thread([this] { Run(); });
        const std::size_t ticket = ++lastTicket_;
        jobs_.push_back({ticket, std::move(path), std::move(bytes)});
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

    std::vector<FileWriteQueue::Result> Finish() {
        Wait();
        std::lock_guard lock(mutex_);
        std::vector<FileWriteQueue::Result> out;
        out.swap(results_);
        return out;
    }

private:
    // Drains the queue before it stops, so the writes of a quitting game still land.
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            errno = 0;
            const bool ok = WriteFileIfChanged(job.path, job.bytes);
            const int error = ok ? 0 : errno;
            lock.lock();
            results_.push_back({job.ticket, ok, error});
            if (--inFlight_ == 0) landed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, landed_;
    std::deque<Job> jobs_;
    std::vector<FileWriteQueue::Result> results_;
    std::size_t lastTicket_ = 0;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    std::thread* thread_ = nullptr;
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

Worker::Worker() {
    ::pthread_atfork([] { TheWorker().BeforeFork(); }, [] { TheWorker().AfterForkInParent(); },
                     [] { TheWorker().AfterForkInChild(); });
}

}  // namespace

std::size_t FileWriteQueue::Queue(std::filesystem::path path, std::string bytes) {
    return TheWorker().Queue(std::move(path), std::move(bytes));
}

bool FileWriteQueue::Idle() { return TheWorker().Idle(); }

void FileWriteQueue::Wait() { TheWorker().Wait(); }

std::vector<FileWriteQueue::Result> FileWriteQueue::Finish() { return TheWorker().Finish(); }

}  // namespace engine
