#pragma once

#include "engine/core/Component.h"
#include "game/unit/UnitSkillObjects.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
class Collider;
}  // namespace engine

// The aura that multiplies the HP of the enemies it touches, once a second, and takes one point
// from each. The unit's recompute shows it and starts it; hiding it ends both routines.
class C_Battle_AllyHydraZone : public engine::Component, public HydraZoneCalls {
public:
    void Start_HydraZone() override;
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    engine::GameObject* Obj_HydraZone = nullptr;
    engine::BoxCollider* BoxCollider_ObjHydraZone = nullptr;
    engine::Transform* Transform_ObjHydraZone = nullptr;
    engine::SpriteRenderer* SpriteRenderer_HydraZone = nullptr;
    std::vector<int> List_EnemyUnitID_Damage;

private:
    engine::Routine Play_HydraZone_Attack();
    engine::Routine Play_HydraZone_Animation();
};
