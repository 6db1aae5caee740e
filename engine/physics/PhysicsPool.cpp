/*
 * Splits one job over the calling thread and parked helpers. Run hands each helper its lane
 * through fields guarded by a mutex, does lane 0 itself, then waits until each has cleared
 * pending_.
 */
#include "engine/physics/PhysicsPool.h"

#include <algorithm>

namespace engine {

PhysicsPool::Helper::~Helper() {
    StopAndJoin([this] { pending_ = false; });
}

void PhysicsPool::Helper::Start(void (*job)(void*, int), void* context, int lane) {
    {
        std::lock_guard lock(mutex_);
        job_ = job;
        context_ = context;
        lane_ = lane;
        pending_ = true;
        if (!thread_) thread_ = new std::thread([this] { Loop(); });
    }
    wake_.notify_all();
}

void PhysicsPool::Helper::Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_; });
}

void PhysicsPool::Helper::Loop() {
    std::unique_lock lock(mutex_);
    while (ParkUntilWork(lock, [this] { return pending_; })) {
        // The job runs unlocked; pending_ stays true until it returns, so Wait cannot finish
        // early.
        lock.unlock();
        job_(context_, lane_);
        lock.lock();
        pending_ = false;
        done_.notify_all();
    }
}

void PhysicsPool::Run(int lanes, void (*job)(void*, int), void* context) {
    lanes = std::clamp(lanes, 1, kMaxLanes);
    // Lane l uses helper l - 1: with 3 lanes, helpers 0 and 1 work and helper 2 is left alone.
    for (int l = 1; l < lanes; ++l) helpers_[l - 1].Start(job, context, l);
    job(context, 0);
    for (int l = 1; l < lanes; ++l) helpers_[l - 1].Wait();
}

void PhysicsPool::HoldForFork() {
    for (Helper& h : helpers_) h.HoldForFork();
}

void PhysicsPool::ReleaseAfterFork() {
    for (Helper& h : helpers_) h.ReleaseAfterFork();
}

}  // namespace engine
