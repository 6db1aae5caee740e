/*
 * Update turns the stick's input into the shared _moveVector, and FixedUpdate consumes it to move
 * the unit, set the regeneration bonus and choose the wanted motion. The same step then advances
 * the sprite through that motion's frames. While the unit stands, the idle motion left by its last
 * direction plays.
 */
#include "game/unit/V_JoyStickController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/unit/V_JoyStickBackGround.h"

void V_JoyStickController::Start() {
    _transform = transform();
    _moveVector = {};
    UnitAlly_MoveSpeedBonus = 0.0f;
}

void V_JoyStickController::Update() {
    // Full speed in the stick's direction whatever the deflection.
    if (!joystick) {
        _moveVector = {};
        return;
    }
    const engine::Vec3 in = joystick->inputVector;
    _moveVector = engine::Vec3{in.x, in.y, 0.0f}.Normalized();
}

int V_JoyStickController::MotionFor(engine::Vec3 d) {
    // Expects a unit-length direction: (0.6, 0.8) has y between 0.25 and 0.95 and x above 0, so it
    // gives 2.
    if (d.y > 0.95f) return 1;
    if (d.y > 0.25f) return d.x > 0.0f ? 2 : 3;
    if (d.y < -0.95f) return 4;
    if (d.y < -0.25f) return d.x > 0.0f ? 5 : 6;
    return d.x > 0.0f ? 7 : 8;
}

void V_JoyStickController::FixedUpdate() {
    if (!C_Battle_AllyUnit::Unit_IsLive) return;
    const float dt = engine::Time::fixedDeltaTime();
    MotionDelayNum += dt;
    if (_transform) _transform->Translate(_moveVector * ((UnitAlly_MoveSpeed + UnitAlly_MoveSpeedBonus) * dt));

    if (_moveVector.x == 0.0f && _moveVector.y == 0.0f) {
        UnitMotionNumA = UnitMotionNumN;
        StopHpRegenRateNum = C_Battle_AllyUnit::ApplyStopHpRegenRateNum;
    } else {
        UnitMotionNumA = MotionFor(_moveVector);
        UnitMotionNumN = IdleMotionAfter(_moveVector);
        StopHpRegenRateNum = 0.0f;
    }

    // A changed motion shows at once; an unchanged one waits until 0.08 s has built up.
    if (MotionDelayNum < 0.08f && UnitMotionNumA == UnitMotionNumP) return;
    MotionDelayNum = 0.0f;
    // Frames run 1, 2, 3 and back to 1; a new motion also starts at 1.
    if (UnitMotionNumA == UnitMotionNumP && UnitMotionProgress < 3) {
        ++UnitMotionProgress;
    } else {
        UnitMotionNumP = UnitMotionNumA;
        UnitMotionProgress = 1;
    }
    const auto& motions = Z_Database::Dictionary_ApplyUnitAllyMotion;
    if (!Motion_Unit || UnitMotionNumP < 0 || UnitMotionNumP >= static_cast<int>(motions.size())) return;
    const FrameMap& frames = motions[static_cast<std::size_t>(UnitMotionNumP)];
    auto it = frames.find(UnitMotionProgress);
    // A frame missing from the map clears the sprite instead of leaving the old one.
    Motion_Unit->setSprite(it == frames.end() ? nullptr : it->second);
}
