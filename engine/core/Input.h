#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class InputKind { PointerDown, PointerMove, PointerUp, Key, FocusLost, FocusGained, Quit };
enum class Key { None, Back };

// Pointer positions are canvas pixels of the 720 x 1280 portrait canvas, origin top-left, y down.
struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    float x = 0.0f;
    float y = 0.0f;
    Key key = Key::None;
};

inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

// This frame's input, as the backend delivered it.
class Input {
public:
    static const std::vector<InputEvent>& events() { return events_; }
    static bool GetBackKeyDown() { return backDown_; }
    static bool pointerHeld() { return pointerHeld_; }
    static Vec2 pointerPosition() { return pointer_; }

    static void BeginFrame(std::vector<InputEvent> events);
    static void Reset();

    // The UI layer routes pointer events to its elements before components update; the frame
    // loop calls Route once a frame. Kept across Reset: the UI installs it once.
    using Router = void (*)(const std::vector<InputEvent>& events);
    static void SetRouter(Router router) { router_ = router; }
    static void Route() {
        if (router_) router_(events_);
    }

private:
    static inline std::vector<InputEvent> events_;
    static inline bool backDown_ = false;
    static inline bool pointerHeld_ = false;
    static inline Vec2 pointer_{};
    static inline Router router_ = nullptr;
};

}  // namespace engine
