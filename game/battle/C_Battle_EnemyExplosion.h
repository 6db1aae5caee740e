#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
}  // namespace engine

class V_SoundManager;

// A pooled blast that a bomber sets off: it hurts the player unit once, in its first frame, and
// goes back to its pool after ten frames.
class C_Battle_EnemyExplosion : public engine::Component {
public:
    void ExplosionAttack(int PExplosionID, float EUnitApply_Damage, float EUnitApply_ExplosionArea,
                         float EUnitApply_SpecialVar, bool EIsBurnAttack, bool EIsShockAttack);
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    // The side of the square hit box of an explosion id; 0 for an id that has none.
    static float HitBoxSide(int explosionId);

    engine::GameObject* Obj_Explosion = nullptr;
    // The picture (`SpriteRenderer_Explosion`); the bomber tints it.
    engine::SpriteRenderer* Motion_Explosion = nullptr;
    engine::Transform* Transform_ObjExplosionSprite = nullptr;
    engine::BoxCollider* BoxCollider_ObjExplosionSprite = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;

    engine::Vec3 BaseExplosionScale{1.0f, 1.0f, 1.0f};
    std::vector<int> List_EnemyUnitID_Damage;
    int UnitApply_ExplosionID = 0;
    float UnitApply_Damage = 0.0f;
    float UnitApply_ExplosionArea = 0.0f;
    float UnitApply_SpecialVar = 0.0f;
    bool IsBurnAttack = false, IsShockAttack = false;
    float ApplyExplosionArea = 1.0f;

private:
    engine::Routine Explosion_Animation();
};
