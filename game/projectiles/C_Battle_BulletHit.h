#pragma once

// A pooled hit spark (List_BulletHit_Empty). BuildBulletHit (AllyPrefabs.h) makes the object;
// the battle's placeholder objects work too, their references being found at first use.

#include "engine/core/Component.h"
#include "game/projectiles/AllyPools.h"

template <typename T>
class PooledLookup;
namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
}  // namespace engine
class V_SoundManager;

// Plays the spark frames of an id where the user placed it, then goes back to its pool.
class C_Battle_BulletHit : public engine::Component {
public:
    void BulletHitStart(int PApply_BulletHitID);
    // The electric variant: ten slower frames after the hit sound. Nothing launches it yet.
    void BulletHitStart_Electric(int PApply_BulletHitID, bool PIsCritical);

    engine::GameObject* Obj_BulletHit = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::Transform* Transform_BulletHit = nullptr;
    engine::SpriteRenderer* SpriteRenderer_BulletHit = nullptr;
    int Apply_BulletHitID = 0;

public:
    ~C_Battle_BulletHit() override;

private:
    friend class PooledLookup<C_Battle_BulletHit>;
    engine::GameObject* pooledRoot_ = nullptr;
    void Wire();
    void PutAway();
    engine::Routine BulletHit_Animation();
    engine::Routine BulletHit_Animation_Electric();

    bool pooled_ = false;
    ally_pools::LiveToken live_;
};
