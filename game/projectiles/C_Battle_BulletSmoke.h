#pragma once

// A pooled smoke puff (List_BulletSmoke_Empty), made by BuildBulletSmoke (AllyPrefabs.h).

#include "engine/core/Component.h"
#include "game/projectiles/AllyPools.h"

template <typename T>
class PooledLookup;
namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
}  // namespace engine

// Four tinted frames where the bullet was, then back to the pool. A puff never moves.
class C_Battle_BulletSmoke : public engine::Component {
public:
    void Start_BulletSmoke(int PBulletSmokeID, float PBulletSmoke_Angle, float PBulletSmoke_ColorR,
                           float PBulletSmoke_ColorG, float PBulletSmoke_ColorB);

    engine::GameObject* Obj_BulletSmoke = nullptr;
    engine::Transform* Transform_ObjBulletSmoke = nullptr;
    engine::SpriteRenderer* SpriteRenderer_BulletSmoke = nullptr;
    int Apply_BulletSmokeID = 0;

public:
    ~C_Battle_BulletSmoke() override;

private:
    friend class PooledLookup<C_Battle_BulletSmoke>;
    engine::GameObject* pooledRoot_ = nullptr;
    engine::Routine Play_BulletSmoke();

    bool pooled_ = false;
    ally_pools::LiveToken live_;
};
