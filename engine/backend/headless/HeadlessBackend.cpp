/*
 * Runs frames on a fixed time step with queued input. BeginFrame hands over the events due, and
 * EndFrame renders only when a requested screenshot is due.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/backend/headless/SoftwareFrame.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace engine {

void HeadlessBackend::Queue(std::int64_t frame, InputEvent e) { queued_.Queue(frame, e); }

double HeadlessBackend::BeginFrame(std::vector<InputEvent>& events) {
    // With a frame count of 0, the events queued for frame 1 are delivered.
    queued_.Deliver(Time::frameCount() + 1, events);  // the frame about to run
    return kFrameSeconds;
}

void HeadlessBackend::EndFrame(Scene& scene) {
    // Rendering every frame would slow headless runs down for nothing: only the asked-for one.
    if (screenshotPath_.empty()) return;
    // At quit, a screenshot already tried is not written again.
    if (Time::frameCount() == screenshotFrame_ || (Engine::quitRequested() && !screenshotTried_)) WriteScreenshot(scene);
}

void HeadlessBackend::RequestScreenshot(std::string path, std::int64_t atFrame) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = atFrame;
    screenshotWritten_ = false;
    screenshotTried_ = false;
}

bool HeadlessBackend::WriteScreenshot(Scene& scene) {
    if (screenshotPath_.empty()) return false;
    // Set before rendering, so a failed write also counts as tried.
    screenshotTried_ = true;
    screenshotWritten_ = SoftwareFrame::RenderToPng(scene, screenshotPath_);
    return screenshotWritten_;
}

}  // namespace engine
