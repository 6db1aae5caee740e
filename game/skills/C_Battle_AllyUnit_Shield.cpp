/*
 * Holds the charges of the shield, shows their number through a four-frame animation and spends
 * one per accepted hit. Start_Shield reads the maximum from the unit, adds charges and opens the
 * collider; contacts are then sorted by the number in the touched object's name and passed to that
 * object's Unit_AttackShield. Shield_Damage takes the charge and, at the last one, hides the
 * object until it is raised again. The delay flag links the two sides: while it is set, both new
 * contacts and further damage are ignored.
 */
#include "game/skills/C_Battle_AllyUnit_Shield.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/state/BattleBoard.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>
#include <cmath>

namespace {

const std::array<const Z_Database::SpriteList<6>*, 4> kShieldFrames = {
    &Z_Database::SpriteList_Shield01, &Z_Database::SpriteList_Shield02, &Z_Database::SpriteList_Shield03,
    &Z_Database::SpriteList_Shield04};

}  // namespace

// Fills only references that are still null. The parent transform has to be found before Obj_Unit,
// which is taken from it.
void C_Battle_AllyUnit_Shield::Wire() {
    if (!Obj_Shield) Obj_Shield = gameObject();
    if (!Transform_Unit && transform()->parent()) Transform_Unit = transform()->parent();
    if (!Obj_Unit && Transform_Unit) Obj_Unit = Transform_Unit->gameObject();
    if (!SpriteRenderer_Shield) SpriteRenderer_Shield = gameObject()->GetComponent<engine::SpriteRenderer>();
}

// A found unit is cached, a failed search is repeated at the next call. The result can be null, so
// callers test it.
C_Battle_AllyUnit* C_Battle_AllyUnit_Shield::Unit() {
    Wire();
    if (!unit_ && Obj_Unit) unit_ = Obj_Unit->GetComponent<C_Battle_AllyUnit>();
    return unit_;
}

// The frame lists hold looks for 1 to 5 charges; more charges keep the look of 5.
void C_Battle_AllyUnit_Shield::ShowLook(int frame) {
    // Expects a frame from 1 to 4, which becomes list index 0 to 3. With 7 charges the look index
    // is held at 5, the last entry of each list.
    if (!SpriteRenderer_Shield) return;
    const int look = ShieldNum < 0 ? 0 : ShieldNum > 5 ? 5 : ShieldNum;
    SpriteRenderer_Shield->setSprite((*kShieldFrames[static_cast<std::size_t>(frame - 1)])[static_cast<std::size_t>(look)]);
}

void C_Battle_AllyUnit_Shield::Start_Shield(int P_ShieldFirstON, int P_ShieldProductNum) {
    C_Battle_AllyUnit* unit = Unit();
    // Without a unit the maximum is 0, which also forces the charges to 0 below.
    ShieldMaxNum = unit ? static_cast<int>(std::nearbyint(static_cast<float>(unit->UnitApply_ShieldMaxNum))) : 0;
    if (P_ShieldFirstON != 0) {
        // Losing the last charge stopped the animation, so it is started again only from 0. This
        // must be tested before the charges are added.
        if (ShieldNum == 0) {
            StopRoutine("Play_Shield_Motion");
            StartRoutine("Play_Shield_Motion", Play_Shield_Motion());
        }
        // With 2 charges, 3 added and a maximum of 4, the result is 4.
        ShieldNum = engine::Clamp(ShieldNum + P_ShieldProductNum, 0, ShieldMaxNum);
    } else {
        ShieldNum = ShieldMaxNum;
        StartRoutine("Play_Shield_Motion", Play_Shield_Motion());
    }
    IsShieldActive = true;
    IsShieldDamageDelay = false;
    // The collider takes contacts only while the shield stands.
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->setEnabled(true);
}

void C_Battle_AllyUnit_Shield::Change_ShieldMax() {
    C_Battle_AllyUnit* unit = Unit();
    ShieldMaxNum = unit ? static_cast<int>(std::nearbyint(static_cast<float>(unit->UnitApply_ShieldMaxNum))) : 0;
    // A lower maximum cuts the charges at once, 5 becoming 3 under a maximum of 3, while a higher
    // one adds none.
    ShieldNum = engine::Clamp(ShieldNum, 0, ShieldMaxNum);
    ShowLook(1);
}

void C_Battle_AllyUnit_Shield::OnContactEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    // A name that is not a number becomes 0 and matches no branch below.
    const int id = o->nameIsInt() ? o->nameInt() : 0;
    if (C_Battle_AllyUnit::IsDivine || IsShieldDamageDelay) return;
    // This ratio gates the three lower id groups only; ids from 10000 up are passed on whatever
    // its value.
    const bool trapsHurt = C_Battle_AllyUnit::ApplyTrapDamageRatio > 0.0f;
    if (id >= 10000) {
        if (C_Battle_EnemyUnit* enemy = BattleBoard::EnemyOfName(*o)) enemy->Unit_AttackShield();
    } else if (id >= 9000 && id <= 9999) {
        if (trapsHurt)
            if (auto* zone = o->GetComponent<C_Battle_EnemyUnitVoid>()) zone->Unit_AttackShield();
    } else if (id == 7001) {
        if (trapsHurt && !C_Battle_AllyUnit::IsGhostProgress)
            if (auto* part = o->GetComponent<C_Battle_EnemyUnitDummy>()) part->Unit_AttackShield();
    } else if (id == 8001) {
        if (trapsHurt && !C_Battle_AllyUnit::IsGhostProgress)
            if (auto* trap = o->GetComponent<C_Battle_EnemyUnitIncubation>()) trap->Unit_AttackShield();
    }
}

void C_Battle_AllyUnit_Shield::Shield_Damage() {
    if (IsShieldDamageDelay) return;
    C_Battle_AllyUnit* unit = Unit();
    // The flag is set before the unit is called, so a hit caused by those calls would return at
    // the top instead of taking a second charge.
    IsShieldDamageDelay = true;
    StartRoutine("Play_ShieldDamageDelay", Play_ShieldDamageDelay());
    if (unit && C_Battle_AllyUnit::UnitApply_ShieldDTime > 0.0f) unit->Unit_ShieldDivine();
    if (unit && C_Battle_AllyUnit::IsDestroyField_P)
        unit->Bullet_Create(Transform_Unit, 53, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 6.0f);
    ShieldNum -= 1;
    // Called after the charge is taken, so the unit works with the reduced count.
    if (unit && C_Battle_AllyUnit::UnitApply_ShieldAttackNum > 0.0f) unit->Unit_StatBuff();
    if (ShieldNum <= 0) {
        IsShieldActive = false;
        StopRoutine("Play_Shield_Motion");
        // Hiding the object ends the delay routine too, so the next charges find no delay.
        if (Obj_Shield) Obj_Shield->SetActive(false);
        IsShieldDamageDelay = false;
        C_Battle_AllyUnit::ApplyShieldHpRegenPlus = 0.0f;
    }
}

engine::Routine C_Battle_AllyUnit_Shield::Play_Shield_Motion() {
    for (;;) {
        for (int frame = 1; frame <= 4; ++frame) {
            // The charge count is read at every frame, so a lost charge shows within 0.2 s.
            ShowLook(frame);
            co_await engine::Wait(0.2f);
        }
    }
}

engine::Routine C_Battle_AllyUnit_Shield::Play_ShieldDamageDelay() {
    co_await engine::Wait(0.2f);
    IsShieldDamageDelay = false;
}
