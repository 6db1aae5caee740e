#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

class V_JoyStickBackGround;

// On the full-size touch area of the floating stick: puts the stick where the finger lands and
// drives it while the finger stays down.
class V_JoyStickLocation : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Update() override;

    // Set in the scene.
    engine::GameObject* Obj_UnitAlly = nullptr;
    engine::GameObject* Obj_JoyStick = nullptr;
    V_JoyStickBackGround* Script_JoyStick = nullptr;

    bool ClickFirst = false;
    // The pointer record of the finger that is down; the event system updates it in place, so
    // the stick follows the finger.
    engine::PointerEventData* Apply_EventData = nullptr;

    // The stick's lower-left corner sits this far left of and below the finger.
    static constexpr float kStickHalf = 146.0f;
};
