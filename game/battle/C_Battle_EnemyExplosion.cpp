/*
 * Plays one pooled enemy blast from launch to return. ExplosionAttack stores the launch values,
 * sizes the hit box and starts Explosion_Animation, which opens the box for the first frame and
 * steps through the pictures. While the box is open, OnContactEnter passes the stored damage to
 * the player's unit through BattleCalls. The routine then puts the object back on
 * List_ExplosionEnemy_Empty, so a launcher must take it from there and switch it on before the
 * next launch.
 */
#include "game/battle/C_Battle_EnemyExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/BattleBoard.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/C_Battle_Traps.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <algorithm>

using battle_traps::SpriteAt;

// Doubles as the list of known ids: a result of 0 makes ExplosionAttack return the object to its
// pool without playing anything.
float C_Battle_EnemyExplosion::HitBoxSide(int explosionId) {
    switch (explosionId) {
        case 20: return 1.075f;
        case 21: return 0.75f;
        case 22: return 0.95f;
        case 23: return 1.35f;
        case 25: return 0.85f;
        case 55: return 1.55f;
        default: return 0.0f;
    }
}

void C_Battle_EnemyExplosion::ExplosionAttack(int PExplosionID, float EUnitApply_Damage, float EUnitApply_ExplosionArea,
                                              float EUnitApply_SpecialVar, bool EIsBurnAttack, bool EIsShockAttack) {
    BaseExplosionScale = {1.0f, 1.0f, 1.0f};
    UnitApply_ExplosionID = PExplosionID;
    UnitApply_Damage = EUnitApply_Damage;
    UnitApply_ExplosionArea = EUnitApply_ExplosionArea;
    UnitApply_SpecialVar = EUnitApply_SpecialVar;
    IsBurnAttack = EIsBurnAttack;
    IsShockAttack = EIsShockAttack;
    // Percent to scale factor: an area of 50 gives 1.5, and 0 leaves the picture at its base size.
    ApplyExplosionArea = 1.0f + UnitApply_ExplosionArea * 0.01f;
    const float a = HitBoxSide(PExplosionID);
    if (a <= 0.0f) {
        // No box and no frames for this id; the blast still goes back to its pool, so the pool
        // of 100 cannot drain away.
        if (Obj_Explosion) {
            Obj_Explosion->SetActive(false);
            BattleBoard::List_ExplosionEnemy_Empty.push_back(Obj_Explosion);
        }
        return;
    }
    if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->size = {a, a, 1.0f};
    StartRoutine("Explosion_Animation", Explosion_Animation());
}

engine::Routine C_Battle_EnemyExplosion::Explosion_Animation() {
    using DB = Z_Database;
    const int id = UnitApply_ExplosionID;
    if (Script_SoundManager) Script_SoundManager->PlaySound("Explosion", id);
    if (Transform_ObjExplosionSprite)
        Transform_ObjExplosionSprite->setLocalScale(
            {BaseExplosionScale.x * ApplyExplosionArea, ApplyExplosionArea * BaseExplosionScale.y, 1.0f});
    auto show = [&](const auto& list) {
        if (Motion_Explosion) Motion_Explosion->setSprite(SpriteAt(list, id));
    };
    show(DB::SpriteList_Explosion01);
    // Emptied before the box opens, so a reused blast can hurt the unit again.
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->setEnabled(true);
    co_await engine::Wait(0.07f);
    show(DB::SpriteList_Explosion02);
    // The box has been open for 0.07 s; the remaining nine pictures are harmless.
    if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->setEnabled(false);
    co_await engine::Wait(0.07f);
    // Pictures three to ten at 0.07 s each bring the whole blast to 0.7 s.
    for (const auto* list : {&DB::SpriteList_Explosion03, &DB::SpriteList_Explosion04, &DB::SpriteList_Explosion05,
                             &DB::SpriteList_Explosion06, &DB::SpriteList_Explosion07, &DB::SpriteList_Explosion08,
                             &DB::SpriteList_Explosion09, &DB::SpriteList_Explosion10}) {
        show(*list);
        co_await engine::Wait(0.07f);
    }
    if (Motion_Explosion) Motion_Explosion->setSprite(DB::Sprite_Trans);
    BattleBoard::List_ExplosionEnemy_Empty.push_back(Obj_Explosion);
    // Last: switching the object off ends this routine.
    if (Obj_Explosion) Obj_Explosion->SetActive(false);
}

void C_Battle_EnemyExplosion::OnContactEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    // The integer name 1000 marks the player's unit here; contacts with other objects are ignored.
    if (!o->nameIsInt() || o->nameInt() != 1000) return;
    if (std::find(List_EnemyUnitID_Damage.begin(), List_EnemyUnitID_Damage.end(), 1000) != List_EnemyUnitID_Damage.end())
        return;
    // Noted before the damage call, so another contact during the same blast is turned away above.
    List_EnemyUnitID_Damage.push_back(1000);
    BattleCalls::Unit_DamageOn(o, UnitApply_Damage, 0.0f, 1);
}
