#pragma once

#include "engine/core/Component.h"
#include "game/state/ElectricZoneBoard.h"
#include "game/unit/UnitSkillObjects.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
class Collider;
}  // namespace engine
class V_SoundManager;

// The aura around the player: electric pulses whose hits grow with every earlier hit on the
// same enemy, or, with its trait, a fire ring that swells outwards and hits harder as it grows.
// The unit's recompute shows it, scales it and starts one form or the other.
class C_Battle_AllyElectricZone : public engine::Component, public ElectricZoneBoard, public ElectricZoneCalls {
public:
    void Start_ElectricZone() override;
    void Start_FireRing() override;
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    engine::GameObject* Obj_ElectricZone = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::BoxCollider* BoxCollider_ObjElectricZone = nullptr;
    engine::Transform* Transform_ObjElectricZone = nullptr;
    engine::SpriteRenderer* SpriteRenderer_ElectricZone = nullptr;
    std::vector<int> List_EnemyUnitID_Damage;
    float ElectricZone_ApplyDamage = 0.0f;
    int ElectricZone_HitSoundNum = 0;

private:
    engine::Routine Play_ElectricZone_Attack();
    engine::Routine Play_ElectricZone_Animation();
    engine::Routine Play_FireRing_Attack();
    engine::Routine Play_FireRing_Animation();
    void SetBoxSize(float xy);
};
