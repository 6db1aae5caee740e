#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A pooled blast that a bomber sets off. Until the trap code gives it its hit on the player it
// only goes back to its pool.
class C_Battle_EnemyExplosion : public engine::Component {
public:
    void ExplosionAttack(int PExplosionID, float EUnitApply_Damage, float EUnitApply_ExplosionArea,
                         float EUnitApply_SpecialVar, bool EIsBurnAttack, bool EIsShockAttack);

    engine::GameObject* Obj_Explosion = nullptr;
    engine::SpriteRenderer* Motion_Explosion = nullptr;
};
