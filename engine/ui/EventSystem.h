#pragma once

#include "engine/core/Input.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace engine {

class GameObject;

// Routes the frame's pointer events to the UI: a press goes to the topmost raycast target under
// the pointer (over every overlay canvas, honouring masks), then up its parents to the first
// handler. One pointer (the mouse, or the first finger).
class EventSystem {
public:
    // Drags shorter than this (canvas pixels) neither start a drag nor cancel a tap.
    static constexpr float kDragThreshold = 10.0f;

    // Makes the event system the engine's input router. Called by every canvas.
    static void Install();
    static void Route(const std::vector<InputEvent>& events);
    // Forgets the press in progress (a new scene, a test).
    static void Reset();

    // The object of the topmost raycast target at a UI position (origin bottom-left, y up), or null.
    static GameObject* Raycast(Vec2 uiPosition);

    // The pointer record handlers receive; valid for the whole run.
    static PointerEventData& pointer() { return pointer_; }

    // Canvas pixels of InputEvent (origin top-left, y down) to UI positions (origin bottom-left, y up).
    static Vec2 ToUi(float x, float y) { return {x, kCanvasHeight - y}; }

private:
    static void Down(Vec2 p);
    static void Move(Vec2 p);
    static void Up(Vec2 p);

    static inline PointerEventData pointer_;
    // The object that took the press and, to tell that it is still alive, one of its handlers.
    static inline GameObject* press_ = nullptr;
    static inline HandlerToken pressToken_;
    static inline GameObject* drag_ = nullptr;
    static inline HandlerToken dragToken_;
};

}  // namespace engine
