/*
 * Turns and tints a smoke sprite, then steps it through its frames and gives the object back. The
 * references are found on the first start and kept, while angle, colour and id are set anew on
 * each start, so nothing of the last puff carries over.
 */
#include "game/projectiles/C_Battle_BulletSmoke.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/FrameTables.h"
#include "game/projectiles/PooledLookup.h"
#include "game/state/Z_Database.h"

// Drops the lookup entry under the root it was stored for, which may be the parent object; a null
// root is ignored.
C_Battle_BulletSmoke::~C_Battle_BulletSmoke() { PooledLookup<C_Battle_BulletSmoke>::Forget(pooledRoot_); }

void C_Battle_BulletSmoke::Start_BulletSmoke(int PBulletSmokeID, float PBulletSmoke_Angle, float PBulletSmoke_ColorR,
                                             float PBulletSmoke_ColorG, float PBulletSmoke_ColorB) {
    if (!Obj_BulletSmoke) Obj_BulletSmoke = gameObject();
    if (!Transform_ObjBulletSmoke) Transform_ObjBulletSmoke = transform();
    if (!SpriteRenderer_BulletSmoke) SpriteRenderer_BulletSmoke = gameObject()->GetComponent<engine::SpriteRenderer>();
    pooled_ = false;
    Transform_ObjBulletSmoke->setEulerZ(PBulletSmoke_Angle);
    if (SpriteRenderer_BulletSmoke)
        SpriteRenderer_BulletSmoke->setColor({PBulletSmoke_ColorR, PBulletSmoke_ColorG, PBulletSmoke_ColorB, 1.0f});
    Apply_BulletSmokeID = PBulletSmokeID;
    StartRoutine("Play_BulletSmoke", Play_BulletSmoke());
}

engine::Routine C_Battle_BulletSmoke::Play_BulletSmoke() {
    // Four frames of 0.08 seconds, 0.32 seconds in all; an id outside the table yields a null
    // sprite but still takes the full time.
    for (const frames::List86* list : frames::kBulletSmoke) {
        if (SpriteRenderer_BulletSmoke) SpriteRenderer_BulletSmoke->setSprite(frames::Of(*list, Apply_BulletSmokeID));
        co_await engine::Wait(0.08f);
    }
    if (SpriteRenderer_BulletSmoke) SpriteRenderer_BulletSmoke->setSprite(Z_Database::Sprite_Trans);
    ally_pools::GiveBack(&BattleBoard::List_BulletSmoke_Empty, Obj_BulletSmoke, pooled_);
}
