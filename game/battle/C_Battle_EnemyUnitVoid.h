#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
struct Sprite;
}  // namespace engine

// One pooled void zone (object names 9000 to 9014). The void spawner lays it near the player;
// it flickers, strikes the player at most once per 0.75 s, and after 40 s fades and goes back
// to its pool.
class C_Battle_EnemyUnitVoid : public engine::Component {
public:
    C_Battle_EnemyUnitVoid();

    void Start_Unit();
    void Unit_Attack();
    void Unit_AttackShield();
    // Parks the zone and gives it back to its pool at once.
    void Unit_Destroy_Simple();

    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_PlayUnit = nullptr;
    engine::GameObject* Obj_PlayUnitShield = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::Transform* Transform_ObjUnit = nullptr;
    engine::Transform* Transform_ObjEGUnit = nullptr;
    engine::SpriteRenderer* Motion_Unit = nullptr;
    std::vector<const engine::Sprite*> List_UnitMotionAction;
    std::vector<const engine::Sprite*> List_ApplyUnitMotionAction;
    float VoidDamage = 0.0f;
    // Laid and not yet parked: a second park must not give the zone to its pool twice.
    bool Unit_IsLive = false;

private:
    void Park();
    engine::Routine Unit_Action();
    engine::Routine Unit_Life();
    engine::Routine Unit_BoxON();
};
