/*
 * Sets up a hit spark and runs it as a routine that ends in PutAway. Both start methods call Wire
 * first, because they use the transform straight after, and store the id before the routine that
 * reads it starts.
 */
#include "game/projectiles/C_Battle_BulletHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/FrameTables.h"
#include "game/projectiles/PooledLookup.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

// The root is the lookup's key and may be the parent object; it is null if no lookup ever ran, and
// Forget then does nothing.
C_Battle_BulletHit::~C_Battle_BulletHit() { PooledLookup<C_Battle_BulletHit>::Forget(pooledRoot_); }

// Fills only fields that are still null, so references set beforehand stay.
void C_Battle_BulletHit::Wire() {
    if (!Obj_BulletHit) Obj_BulletHit = gameObject();
    if (!Transform_BulletHit) Transform_BulletHit = transform();
    if (!SpriteRenderer_BulletHit) SpriteRenderer_BulletHit = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!Script_SoundManager) Script_SoundManager = frames::SceneSoundPlayer(*gameObject());
}

void C_Battle_BulletHit::BulletHitStart(int PApply_BulletHitID) {
    Wire();
    pooled_ = false;
    Apply_BulletHitID = PApply_BulletHitID;
    const int id = PApply_BulletHitID;
    // Id 57 gets scale 2.5 and a random angle without sound; id 10 gets scale 1, angle 0 and the
    // sound. Other ids keep the scale and angle they had.
    if (id == 1 || id == 10 || id == 11 || id == 57) {
        const float s = id == 57 ? 2.5f : 1.0f;
        Transform_BulletHit->setLocalScale({s, s, 1.0f});
        Transform_BulletHit->setLocalEulerZ(id == 1 || id == 57 ? static_cast<float>(engine::Random::Range(0, 359)) : 0.0f);
        if (id != 57 && Script_SoundManager) Script_SoundManager->PlaySound("BulletHit", id);
    }
    StartRoutine("BulletHit_Animation", BulletHit_Animation());
}

void C_Battle_BulletHit::BulletHitStart_Electric(int PApply_BulletHitID, bool /*PIsCritical*/) {
    Wire();
    pooled_ = false;
    Transform_BulletHit->setLocalEulerZ(PApply_BulletHitID == 11 ? 0.0f
                                                                 : static_cast<float>(engine::Random::Range(0, 359)));
    Apply_BulletHitID = PApply_BulletHitID;
    StartRoutine("BulletHit_Animation_Electric", BulletHit_Animation_Electric());
}

void C_Battle_BulletHit::PutAway() {
    if (SpriteRenderer_BulletHit) SpriteRenderer_BulletHit->setSprite(Z_Database::Sprite_Trans);
    ally_pools::GiveBack(&BattleBoard::List_BulletHit_Empty, Obj_BulletHit, pooled_);
}

engine::Routine C_Battle_BulletHit::BulletHit_Animation() {
    // The first six of the ten lists, 0.42 seconds in all.
    for (int k = 0; k < 6; ++k) {
        if (SpriteRenderer_BulletHit) SpriteRenderer_BulletHit->setSprite(frames::Of(*frames::kBulletHit[k], Apply_BulletHitID));
        co_await engine::Wait(0.07f);
    }
    PutAway();
}

engine::Routine C_Battle_BulletHit::BulletHit_Animation_Electric() {
    if (Script_SoundManager) Script_SoundManager->PlaySound("BulletHit", Apply_BulletHitID);
    // All ten lists, 1.25 seconds in all.
    for (int k = 0; k < 10; ++k) {
        if (SpriteRenderer_BulletHit) SpriteRenderer_BulletHit->setSprite(frames::Of(*frames::kBulletHit[k], Apply_BulletHitID));
        co_await engine::Wait(0.125f);
    }
    PutAway();
}
