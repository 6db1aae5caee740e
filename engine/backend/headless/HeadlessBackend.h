#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/InputScript.h"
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
    // Draws nothing, except the frame a screenshot was asked for.
    void EndFrame(Scene& scene) override;

    // Writes frame `atFrame` as a PNG (and, should the game quit earlier, the frame it quits
    // in). atFrame < 0: only at quit or through WriteScreenshot.
    void RequestScreenshot(std::string path, std::int64_t atFrame);
    // Renders the scene as it stands now into the requested file; false without a request or on failure.
    bool WriteScreenshot(Scene& scene);
    bool screenshotWritten() const { return screenshotWritten_; }
    // Whether a write was tried (and its failure already reported).
    bool screenshotTried() const { return screenshotTried_; }

private:
    InputQueue queued_;
    std::string screenshotPath_;
    std::int64_t screenshotFrame_ = -1;
    bool screenshotWritten_ = false;
    bool screenshotTried_ = false;
};

}  // namespace engine
