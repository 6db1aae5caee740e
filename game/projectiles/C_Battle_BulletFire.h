#pragma once

// A pooled muzzle flash (List_BulletFire_Empty), made by BuildBulletFire (AllyPrefabs.h).
// Nothing launches it yet, and its frame tables are empty, so it draws nothing.

#include "engine/core/Component.h"
#include "game/projectiles/AllyPools.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class C_Battle_BulletFire : public engine::Component {
public:
    void BulletFire(int PBulletID);

    engine::GameObject* Obj_BulletFire = nullptr;
    engine::SpriteRenderer* SpriteRenderer_BulletFire = nullptr;
    int UnitApply_BulletID = 0;

private:
    engine::Routine Bullet_Animation();

    bool pooled_ = false;
    ally_pools::LiveToken live_;
};
