/*
 * Steps a sprite through the five flash frames of one id, then blanks it and hands the object back
 * to its list. BulletFire stores the id before it starts the routine, since the routine reads it
 * again for each frame.
 */
#include "game/projectiles/C_Battle_BulletFire.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"

void C_Battle_BulletFire::BulletFire(int PBulletID) {
    if (!Obj_BulletFire) Obj_BulletFire = gameObject();
    if (!SpriteRenderer_BulletFire) SpriteRenderer_BulletFire = gameObject()->GetComponent<engine::SpriteRenderer>();
    pooled_ = false;
    UnitApply_BulletID = PBulletID;
    StartRoutine("Bullet_Animation", Bullet_Animation());
}

engine::Routine C_Battle_BulletFire::Bullet_Animation() {
    // Five frames of 0.075 seconds make 0.375 seconds in all.
    for (const frames::List86* list : frames::kBulletFire) {
        if (SpriteRenderer_BulletFire) SpriteRenderer_BulletFire->setSprite(frames::Of(*list, UnitApply_BulletID));
        co_await engine::Wait(0.075f);
    }
    if (SpriteRenderer_BulletFire) SpriteRenderer_BulletFire->setSprite(Z_Database::Sprite_Trans);
    ally_pools::GiveBack(&BattleBoard::List_BulletFire_Empty, Obj_BulletFire, pooled_);
}
