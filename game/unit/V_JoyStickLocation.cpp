/*
 * A press shows the stick and keeps the pointer record, which Update feeds to the stick as a fresh
 * press each frame until release.
 */
#include "game/unit/V_JoyStickLocation.h"

#include "engine/core/GameObject.h"
#include "game/unit/V_JoyStickBackGround.h"
#include "game/unit/V_JoyStickController.h"

void V_JoyStickLocation::OnPointerDown(engine::PointerEventData& e) {
    if (Obj_JoyStick) {
        Obj_JoyStick->SetActive(true);
        // A finger at (400, 300) puts the stick at (254, 154).
        Obj_JoyStick->transform().setPosition({e.position.x - kStickHalf, e.position.y - kStickHalf, 0.0f});
    }
    Apply_EventData = &e;
    ClickFirst = true;
}

void V_JoyStickLocation::OnPointerUp(engine::PointerEventData& /*e*/) {
    // Saved here, before the idle input that Update sends after release replaces the walking
    // direction.
    V_JoyStickController::_moveVectorLast = V_JoyStickController::_moveVector;
    if (Obj_JoyStick) Obj_JoyStick->SetActive(false);
    ClickFirst = false;
}

void V_JoyStickLocation::Update() {
    if (!Script_JoyStick) return;
    if (ClickFirst && Apply_EventData) {
        Script_JoyStick->OnPointerDown(*Apply_EventData);
    } else {
        // Keeps the input at zero while no finger is down.
        engine::PointerEventData idle;
        Script_JoyStick->OnPointerUp(idle);
    }
}
