#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void HeadlessBackend::Queue(std::int64_t frame, InputEvent e) {
    // Stable order within a frame: events keep the order they were queued in.
    auto it = std::upper_bound(queued_.begin(), queued_.end(), frame,
                               [](std::int64_t f, const Timed& t) { return f < t.frame; });
    queued_.insert(it, {frame, e});
}

double HeadlessBackend::BeginFrame(std::vector<InputEvent>& events) {
    std::int64_t frame = Time::frameCount() + 1;  // the frame about to run
    auto end = std::find_if(queued_.begin(), queued_.end(), [frame](const Timed& t) { return t.frame > frame; });
    for (auto it = queued_.begin(); it != end; ++it)
        if (it->frame == frame) events.push_back(it->event);
    queued_.erase(queued_.begin(), end);
    return kFrameSeconds;
}

void HeadlessBackend::EndFrame(Scene& scene) {
    // Rendering every frame would slow headless runs down for nothing: only the asked-for one.
    if (screenshotPath_.empty()) return;
    if (Time::frameCount() == screenshotFrame_ || (Engine::quitRequested() && !screenshotWritten_)) WriteScreenshot(scene);
}

void HeadlessBackend::RequestScreenshot(std::string path, std::int64_t atFrame) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = atFrame;
    screenshotWritten_ = false;
}

bool HeadlessBackend::WriteScreenshot(Scene& scene) {
    if (screenshotPath_.empty()) return false;
    screenshotWritten_ = SoftwareFrame::RenderToPng(scene, screenshotPath_);
    return screenshotWritten_;
}

}  // namespace engine
