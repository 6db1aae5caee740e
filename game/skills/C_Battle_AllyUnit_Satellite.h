#pragma once

// One satellite circling the player: it animates and turns every touch of an enemy into a hit,
// direct damage or an ally explosion. The unit's hub routines turn the ring it sits on; the
// recompute shows, places and scales it.

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
class Collider;
struct Sprite;
}  // namespace engine
class V_SoundManager;

class C_Battle_AllyUnit_Satellite : public engine::Component {
public:
    void OnEnable() override;
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
    // The fused satellite: its hit box off until the pulse opens it.
    void Start_Satellite_AttackDelay();

    engine::GameObject* Obj_Satellite = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::BoxCollider* BoxCollider_ObjSatellite = nullptr;
    engine::Transform* Transform_Satellite = nullptr;
    engine::SpriteRenderer* SpriteRenderer_Satellite = nullptr;
    std::vector<int> List_EnemyUnitID_Damage;
    int Satellite_HitSoundNum = 0;

private:
    engine::Routine Play_Satellite_Motion();
    engine::Routine Play_Satellite_MotionAttack();
    engine::Routine Play_Satellite_AttackDelay();
    void Show(const engine::Sprite* sprite);
};
