#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>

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

void HeadlessBackend::EndFrame(Scene& /*scene*/) {}

}  // namespace engine
