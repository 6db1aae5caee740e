#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace engine {

// What a worker that parks in one wait shares with its fork handlers: its lock, its two signals
// (wake_ for the worker, done_ from it), whether it sits in its wait, and whether a fork holds it.
// The worker sets parked_ (and signals done_) on entering its wait and takes no new job while
// forkHold_ is set.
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
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool forkHold_ = false;
    bool parked_ = false;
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
