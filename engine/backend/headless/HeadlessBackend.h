#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Backend.h"

namespace engine {

// No window, no sound device: every frame is exactly 1/60 s, so a seeded run repeats.
// Input comes from events queued for a frame number (scripted input, tests).
class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Queues an event for the frame with that number (frames count from 1).
    void Queue(std::int64_t frame, InputEvent e);
    double BeginFrame(std::vector<InputEvent>& events) override;
    void EndFrame(Scene& scene) override;

private:
    struct Timed {
        std::int64_t frame;
        InputEvent event;
    };
    std::vector<Timed> queued_;
};

}  // namespace engine
