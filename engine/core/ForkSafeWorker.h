#pragma once

#include <pthread.h>

namespace engine {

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
