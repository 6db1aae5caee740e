#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/JoyStickBoard.h"

namespace engine {
class Rigidbody;
class SpriteRenderer;
class Transform;
}  // namespace engine

class V_JoyStickBackGround;

// On the player's unit: reads the stick once per frame, walks the unit at every physics step at
// the applied move speed, picks the walk motion from the direction and pays the standing-still
// regeneration bonus. Its statics tell the skills which way the unit walks.
class V_JoyStickController : public engine::Component, public JoyStickBoard {
public:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The motion that a walking direction wants (the table of walk motions), and the idle motion
    // it leaves behind: 9 after a move with y above 0.25, else 0.
    static int MotionFor(engine::Vec3 direction);
    static int IdleMotionAfter(engine::Vec3 direction) { return direction.y > 0.25f ? 9 : 0; }

    // Set in the scene.
    V_JoyStickBackGround* joystick = nullptr;
    engine::SpriteRenderer* Motion_Unit = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Transform* _transform = nullptr;

    float MotionDelayNum = 0.0f;
    int UnitMotionNumP = 0;  // shown
    int UnitMotionNumA = 0;  // wanted
    int UnitMotionNumN = 0;  // idle motion for the next stop
    int UnitMotionProgress = 0;  // frame shown, 1 to 3
};
