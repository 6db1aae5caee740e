#pragma once

// The player's charge shield, on the unit's shield object (Obj_Shield, built by BuildAllyUnit).
// The unit's routine "Play_Shield" makes its charges; while it holds one, every enemy, void zone
// or trap that touches it costs a charge instead of hurting the unit.

#include "engine/core/Component.h"
#include "game/state/ShieldBoard.h"
#include "game/unit/UnitSkillObjects.h"

namespace engine {
class GameObject;
class Transform;
class BoxCollider;
class SpriteRenderer;
class Collider;
}  // namespace engine
class C_Battle_AllyUnit;

class C_Battle_AllyUnit_Shield : public engine::Component, public ShieldBoard, public ShieldCalls {
public:
    // One hit on the shield; ignored during the 0.2 s after the last one.
    void Shield_Damage();
    // Adds P_ShieldProductNum charges (the run's first call fills the shield) and raises it.
    void Start_Shield(int P_ShieldFirstON, int P_ShieldProductNum) override;
    // Re-reads the most charges after a stat recompute and shows the look of the count at once.
    void Change_ShieldMax() override;
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    // ---- Scene references; found from the object and its parent when the builder left them.
    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_Shield = nullptr;
    engine::Transform* Transform_Unit = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Shield = nullptr;

    int ShieldSpriteNum = 0;
    bool IsShieldDamageDelay = false;

private:
    void Wire();
    C_Battle_AllyUnit* Unit();
    void ShowLook(int frame);
    engine::Routine Play_Shield_Motion();
    engine::Routine Play_ShieldDamageDelay();

    C_Battle_AllyUnit* unit_ = nullptr;
};
