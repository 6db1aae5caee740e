/*
 * Runs two kinds of trap that hurt the player on contact. The first is raised by Start_Unit01,
 * which starts an endless picture loop and a fade-in that switches the collider on at its end;
 * Unit01_Destroy fades it out and switches the object off. A strike on the player switches the
 * collider off and leaves a routine to switch it on again, which sets the pace of the damage. The
 * second kind has just the strikes and that pause.
 */
#include "game/battle/C_Battle_EnemyUnitDummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleCalls.h"
#include "game/battle/C_Battle_Traps.h"
#include "game/state/Z_Database.h"

using battle_traps::SpriteAt;

namespace {

void StrikeUnit(engine::GameObject* unitObject, float damage) {
    if (unitObject)
        BattleCalls::Unit_DamageOn(unitObject, damage, 0.0f, 2);
}

void StrikeShield(engine::GameObject* shieldObject) {
    if (shieldObject)
        BattleCalls::Shield_DamageOn(shieldObject);
}

}  // namespace

// Room for the three pictures is taken once, so refilling the list in Start_Unit01 needs no new
// memory.
C_Battle_EnemyUnitDummy::C_Battle_EnemyUnitDummy() { List_UnitMotionAction.reserve(3); }

void C_Battle_EnemyUnitDummy::Start_Unit01() {
    using DB = Z_Database;
    if (Obj_Unit) Obj_Unit->setName("7001");
    const float s = engine::Random::Range(0.8f, 1.0f);
    if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({s, s, 1.0f});
    // Read once per raising, so this part keeps the same damage until it is raised again. The
    // incubation trap reads it afresh at each strike.
    DummyDamage = battle_traps::TrapDamage();
    if (BoxCollider_ObjUnit) {
        // Stays off until Play_Unit01_Create has finished the fade, which is what keeps the part
        // harmless while it appears.
        BoxCollider_ObjUnit->setEnabled(false);
        BoxCollider_ObjUnit->center = {0.0f, 0.0f, 1.0f};
        BoxCollider_ObjUnit->size = {4.0f, 1.5f, 1.0f};
    }
    if (Motion_Unit) Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    // Filled before Play_Unit01_Action is started, since that routine reads the list.
    List_UnitMotionAction = {SpriteAt(DB::SpriteList_UnitMotion_MoveD, 23), SpriteAt(DB::SpriteList_UnitMotion_MoveE, 23),
                             SpriteAt(DB::SpriteList_UnitMotion_MoveF, 23)};
    StartRoutine("Play_Unit01_Action", Play_Unit01_Action());
    StartRoutine("Play_Unit01_Create", Play_Unit01_Create());
}

engine::Routine C_Battle_EnemyUnitDummy::Play_Unit01_Create() {
    // Takes 21 steps, with alpha 0, 0.05, 0.1 and so on up to 1; 21 waits of 0.08 s give the 1.68
    // s.
    for (int i = 0; i <= 20; ++i) {
        if (Motion_Unit) Motion_Unit->setColor({1.0f, 1.0f, 1.0f, static_cast<float>(i) / 20.0f});
        co_await engine::Wait(0.08f);
    }
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(true);
}

engine::Routine C_Battle_EnemyUnitDummy::Play_Unit01_Action() {
    // Has no end of its own: the index runs 0, 1, 2, 0 until the object is switched off.
    for (int index = 0;; index = (index + 1) % 3) {
        if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_UnitMotionAction, index));
        co_await engine::Wait(0.1f);
    }
}

engine::Routine C_Battle_EnemyUnitDummy::Play_Unit01_BoxON() {
    co_await engine::Wait(0.5f);
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(true);
}

engine::Routine C_Battle_EnemyUnitDummy::Play_Unit01_Destroy() {
    // Eleven steps of 0.04 s take alpha from 1 down to 0 in 0.44 s.
    for (int i = 0; i <= 10; ++i) {
        if (Motion_Unit) Motion_Unit->setColor({1.0f, 1.0f, 1.0f, static_cast<float>(10 - i) / 10.0f});
        co_await engine::Wait(0.04f);
    }
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    // Switching the object off ends every routine of the part, this one too.
    gameObject()->SetActive(false);
}

void C_Battle_EnemyUnitDummy::Unit01_Destroy() { StartRoutine("Play_Unit01_Destroy", Play_Unit01_Destroy()); }

void C_Battle_EnemyUnitDummy::Unit_Attack() {
    // Off before the strike, so that lasting contact cannot hit again until Play_Unit01_BoxON has
    // waited 0.5 s.
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    StartRoutine("Play_Unit01_BoxON", Play_Unit01_BoxON());
    StrikeUnit(Obj_PlayUnit, DummyDamage);
}

// Passes no damage value and leaves the collider on, so a shield contact starts no pause.
void C_Battle_EnemyUnitDummy::Unit_AttackShield() { StrikeShield(Obj_PlayUnitShield); }

void C_Battle_EnemyUnitIncubation::Unit_Attack() {
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    StartRoutine("Unit_BoxON", Unit_BoxON());
    IncubationDamage = battle_traps::TrapDamage();
    StrikeUnit(Obj_PlayUnit, IncubationDamage);
}

void C_Battle_EnemyUnitIncubation::Unit_AttackShield() { StrikeShield(Obj_PlayUnitShield); }

engine::Routine C_Battle_EnemyUnitIncubation::Unit_BoxON() {
    co_await engine::Wait(0.5f);
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(true);
}
