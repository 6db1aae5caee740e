#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// On the stick's background image: turns pointer positions into an input vector within the
// unit circle and places the knob. The background's pivot is its lower-left corner.
class V_JoyStickBackGround : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    float GetHorizontalValue() const { return inputVector.x; }
    float GetVerticalValue() const { return inputVector.y; }

    // Set in the scene.
    engine::GameObject* Obj_Joystick = nullptr;
    engine::Image* bgImg = nullptr;
    engine::Image* joystickImg = nullptr;

    engine::Vec3 inputVector{};
};
