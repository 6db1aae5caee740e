/*
 * Runs one damaging ground zone from laying to return. Start_Unit marks it live, rolls its size
 * and starts two routines: one flickers between four pictures, the other waits, fades the zone and
 * parks it. Strikes on the player pause the collider through a third routine. Unit_IsLive ties
 * these together, since both parking and the end of a pause test it.
 */
#include "game/battle/C_Battle_EnemyUnitVoid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/BattleBoard.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/C_Battle_Traps.h"
#include "game/state/Z_Database.h"

#include <array>

using battle_traps::SpriteAt;

C_Battle_EnemyUnitVoid::C_Battle_EnemyUnitVoid() {
    List_UnitMotionAction.reserve(4);
    List_ApplyUnitMotionAction.reserve(4);
}

void C_Battle_EnemyUnitVoid::Start_Unit() {
    using DB = Z_Database;
    Unit_IsLive = true;
    const float s = engine::Random::Range(1.0f, 2.0f);
    if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({s, s, 1.0f});
    VoidDamage = battle_traps::TrapDamage();
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(true);
    if (Motion_Unit) Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    List_UnitMotionAction.clear();
    // Takes the picture at the same index from four lists, giving four entries in the order A to
    // D; Unit_Action relies on that count.
    for (const auto* list : {&DB::SpriteList_UnitMotion_MoveA, &DB::SpriteList_UnitMotion_MoveB,
                             &DB::SpriteList_UnitMotion_MoveC, &DB::SpriteList_UnitMotion_MoveD})
        List_UnitMotionAction.push_back(SpriteAt(*list, 20));
    StartRoutine("Unit_Action", Unit_Action());
    StartRoutine("Unit_Life", Unit_Life());
}

engine::Routine C_Battle_EnemyUnitVoid::Unit_Action() {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    // Holds the pictures allowed next; the first count entries are valid. The first turn may pick
    // from all four.
    std::array<int, 4> candidates{0, 1, 2, 3};
    int count = 4;
    for (;;) {
        const int shown = candidates[static_cast<std::size_t>(engine::Random::Range(0, count - 1))];
        if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, shown));
        // Rebuilds the candidates without the picture just shown, so none appears twice running.
        // After picture 2 they are 0, 1, 3 and count is 3.
        count = 0;
        for (int k = 0; k < 4; ++k)
            if (k != shown) candidates[static_cast<std::size_t>(count++)] = k;
        co_await engine::Wait(0.07f);
    }
}

engine::Routine C_Battle_EnemyUnitVoid::Unit_Life() {
    co_await engine::Wait(40.0f);
    // Off before the fade starts, so the zone does no harm while it vanishes.
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    // Thirty steps of 0.02 s, alpha from 1 down to 1/30, take 0.6 s; parking then removes the last
    // trace.
    for (int i = 0; i <= 29; ++i) {
        if (Motion_Unit) Motion_Unit->setColor({1.0f, 1.0f, 1.0f, static_cast<float>(30 - i) / 30.0f});
        co_await engine::Wait(0.02f);
    }
    Park();
}

engine::Routine C_Battle_EnemyUnitVoid::Unit_BoxON() {
    co_await engine::Wait(0.75f);
    // The live test keeps the collider of a parked zone off if this wait ends after parking.
    if (BoxCollider_ObjUnit && Unit_IsLive) BoxCollider_ObjUnit->setEnabled(true);
}

void C_Battle_EnemyUnitVoid::Unit_Attack() {
    // Off first, so the player standing in the zone is not struck again until Unit_BoxON has
    // waited 0.75 s.
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    StartRoutine("Unit_BoxON", Unit_BoxON());
    if (Obj_PlayUnit)
        BattleCalls::Unit_DamageOn(Obj_PlayUnit, VoidDamage, 0.0f, 2);
}

void C_Battle_EnemyUnitVoid::Unit_AttackShield() {
    if (Obj_PlayUnitShield)
        BattleCalls::Shield_DamageOn(Obj_PlayUnitShield);
}

void C_Battle_EnemyUnitVoid::Park() {
    // Both the end of Unit_Life and Unit_Destroy_Simple lead here; the flag lets just the first
    // one through.
    if (!Obj_Unit || !Unit_IsLive) return;
    Unit_IsLive = false;
    const engine::Vec3 p = Transform_ObjEGUnit ? Transform_ObjEGUnit->localPosition() : engine::Vec3{};
    // Moves the body far off on all three axes. Without Transform_ObjEGUnit the offset counts from
    // zero.
    Obj_Unit->transform().setLocalPosition({p.x + 999.0f, p.y + 999.0f, 999.0f});
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    BattleBoard::List_BattleUnitEnemyVoid_Empty.push_back(Obj_Unit);
    // Last: it ends the routine this may be called from.
    StopAllRoutines();
}

void C_Battle_EnemyUnitVoid::Unit_Destroy_Simple() { Park(); }
