#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class Backend;

// The frame loop: input, component starts, fixed physics steps, Update, routines, drawing, then
// the flush point where destroyed objects go and scene loads happen.
class Engine {
public:
    static void SetBackend(Backend* backend) { backend_ = backend; }
    static Backend* backend() { return backend_; }

    static void RunFrame();
    // Runs until quit, or for maxFrames frames when maxFrames >= 0; returns frames run.
    static std::int64_t Run(std::int64_t maxFrames = -1);
    static void Quit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    static int physicsStepsLastFrame() { return stepsLastFrame_; }

    // Ends the scene and resets clocks and input: a clean slate for the next test or run.
    static void Reset();

private:
    static inline Backend* backend_ = nullptr;
    static inline bool quit_ = false;
    static inline double physicsDebt_ = 0.0;
    static inline std::uint64_t loadsSeen_ = 0;
    static inline int stepsLastFrame_ = 0;
};

}  // namespace engine
