#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace engine {

// What a worker that parks in one wait shares with its fork handlers: its lock, its two signals
// (wake_ for the worker, done_ from it), whether it sits in its wait, and whether a fork holds it.
// The worker waits for jobs in ParkUntilWork, which marks it parked and takes no new job while
// a fork holds it.
class ParkingWorker {
public:
    // Before a fork: the job in hand is finished, no new one is taken and the lock is kept, so
    // the worker sits in its wait and holds nothing of the runtime's (allocator, loader,
    // static-init guards) that the child needs. The parent's queue carries on after the fork.
    void HoldForFork() {
        std::unique_lock lock(mutex_);
        forkHold_ = true;
        if (thread_ && std::this_thread::get_id() != thread_->get_id())
            done_.wait(lock, [this] { return parked_; });
        lock.release();
    }

    void ReleaseAfterFork() {
        forkHold_ = false;
        mutex_.unlock();
        wake_.notify_all();
    }

protected:
    // Stops the worker for good: `drop` empties its queue under the lock, then the thread is joined.
    template <typename F>
    void StopAndJoin(F&& drop) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            drop();
        }
        wake_.notify_all();
        if (thread_) {
            thread_->join();
            delete thread_;
            thread_ = nullptr;
        }
    }

    // On the worker, the lock held: parks until there is work and no fork holds the worker, or
    // until it is stopped; false when stopped.
    template <typename F>
    bool ParkUntilWork(std::unique_lock<std::mutex>& lock, F&& hasWork) {
        parked_ = true;
        done_.notify_all();
        wake_.wait(lock, [&] { return stopping_ || (hasWork() && !forkHold_); });
        parked_ = false;
        return !stopping_;
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool forkHold_ = false;
    bool parked_ = false;
    bool stopping_ = false;
    std::thread* thread_ = nullptr;
};

// The one object behind a worker thread, per process, across fork(). fork() keeps only the
// calling thread, while the worker may be anywhere: the fork waits in W::HoldForFork until the
// worker is parked (it then holds no lock the child could need) and keeps W's lock across the
// fork, the parent's side lets it go with W::ReleaseAfterFork, and the child leaves the parent's
// object alone (nothing runs it there; kept reachable, never destroyed) and starts anew with
// W::StartInChild.
template <typename W>
class ForkSafeWorker {
public:
    static W& Get() {
        static Holder holder;
        return *current_;
    }

private:
    struct Holder {
        Holder() {
            current_ = new W;
            ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
        }
        ~Holder() { delete current_; }
    };

    static void BeforeFork() { current_->HoldForFork(); }
    static void AfterForkInParent() { current_->ReleaseAfterFork(); }
    static void AfterForkInChild() {
        static W* orphan;
        orphan = current_;
        current_ = W::StartInChild(*orphan);
    }

    static inline W* current_ = nullptr;
};

}  // namespace engine
