/*
 * Folds a frame's input events into state: backDown_ lasts one frame, while pointer_ and
 * pointerHeld_ carry over until later events or Reset change them.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame(std::vector<InputEvent> events) {
    events_ = std::move(events);
    backDown_ = false;
    // Events apply in order: a down and an up in one frame leave pointerHeld_ false, with the
    // press kept only in events_.
    for (const auto& e : events_) {
        switch (e.kind) {
            case InputKind::PointerDown:
                pointerHeld_ = true;
                pointer_ = {e.x, e.y};
                break;
            case InputKind::PointerMove:
                pointer_ = {e.x, e.y};
                break;
            case InputKind::PointerUp:
                pointerHeld_ = false;
                pointer_ = {e.x, e.y};
                break;
            case InputKind::Key:
                if (e.key == Key::Back) backDown_ = true;
                break;
            default:
                break;
        }
    }
}

void Input::Reset() {
    events_.clear();
    backDown_ = pointerHeld_ = false;
    pointer_ = {};
}

}  // namespace engine
