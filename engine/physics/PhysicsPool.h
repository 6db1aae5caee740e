#pragma once

#include "engine/core/ForkSafeWorker.h"

namespace engine {

// Helper threads for the physics step's parallel phases. They park between jobs (a spinning pool
// starves on a loaded machine), start on first use, and are shared by every world in the process
// (one per process across fork(): see ForkSafeWorker).
class PhysicsPool {
public:
    static constexpr int kMaxLanes = 4;

    PhysicsPool() = default;
    PhysicsPool(const PhysicsPool&) = delete;
    PhysicsPool& operator=(const PhysicsPool&) = delete;

    static PhysicsPool& Get() { return ForkSafeWorker<PhysicsPool>::Get(); }

    // Runs job(context, lane) for lanes 0 to lanes - 1 (at most kMaxLanes), lane 0 on the calling
    // thread, and returns when every lane is done.
    void Run(int lanes, void (*job)(void*, int), void* context);

    void HoldForFork();
    void ReleaseAfterFork();
    static PhysicsPool* StartInChild(const PhysicsPool&) { return new PhysicsPool; }

private:
    class Helper : public ParkingWorker {
    public:
        ~Helper();
        void Start(void (*job)(void*, int), void* context, int lane);
        void Wait();
        using ParkingWorker::HoldForFork;
        using ParkingWorker::ReleaseAfterFork;

    private:
        void Loop();
        void (*job_)(void*, int) = nullptr;
        void* context_ = nullptr;
        int lane_ = 0;
        bool pending_ = false;
    };

    Helper helpers_[kMaxLanes - 1];
};

}  // namespace engine
