/*
 * Runs one satellite's picture loop and turns its contacts into damage or a blast. Enabling it
 * starts the motion loop, and each contact admitted by the hit rule either takes a blast from the
 * explosion pool or plays a sound and damages the enemy directly. The hit list and the sound count
 * are shared by the contact handler and the routines, which empty both so that later touches start
 * afresh. Look 7 depends on its pulse for that, the other looks on their short attack pose.
 */
#include "game/skills/C_Battle_AllyUnit_Satellite.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

using ally_attack::Hit;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;
using engine::Wait;

namespace {

// Index 0 is treated as no look, so 1 to 9 give a picture, while 0, negatives and 10 upwards give
// null instead of reading past the list.
const engine::Sprite* LookFrame(const Z_Database::SpriteList<10>& list) {
    const int look = AU::ApplyID_Satellite;
    return look > 0 && look < 10 ? list[static_cast<std::size_t>(look)] : nullptr;
}

}  // namespace

void C_Battle_AllyUnit_Satellite::Show(const engine::Sprite* sprite) {
    if (SpriteRenderer_Satellite) SpriteRenderer_Satellite->setSprite(sprite);
}

void C_Battle_AllyUnit_Satellite::OnEnable() { StartRoutine("Play_Satellite_Motion", Play_Satellite_Motion()); }

void C_Battle_AllyUnit_Satellite::Start_Satellite_AttackDelay() {
    if (BoxCollider_ObjSatellite) BoxCollider_ObjSatellite->setEnabled(false);
    StartRoutine("Play_Satellite_AttackDelay", Play_Satellite_AttackDelay());
}

engine::Routine C_Battle_AllyUnit_Satellite::Play_Satellite_Motion() {
    for (;;) {
        // The four lists are the steps of one cycle. Look and delay are read again at each step,
        // so a changed look appears at the next step without a restart.
        for (const auto* list : {&DB::SpriteList_UnitSpiritMotionA, &DB::SpriteList_UnitSpiritMotionB,
                                 &DB::SpriteList_UnitSpiritMotionC, &DB::SpriteList_UnitSpiritMotionD}) {
            Show(LookFrame(*list));
            co_await Wait(AU::Satellite_AniDelay);
        }
    }
}

// The contact handler stops every routine before starting this one, so it must start the motion
// loop again itself. A new hit within the 0.05 s restarts the wait, so the list is emptied only
// 0.05 s after the last hit.
engine::Routine C_Battle_AllyUnit_Satellite::Play_Satellite_MotionAttack() {
    Show(LookFrame(DB::SpriteList_UnitSpiritMotionE));
    co_await Wait(0.05f);
    StartRoutine("Play_Satellite_Motion", Play_Satellite_Motion());
    Satellite_HitSoundNum = 0;
    List_EnemyUnitID_Damage.clear();
}

engine::Routine C_Battle_AllyUnit_Satellite::Play_Satellite_AttackDelay() {
    for (;;) {
        // Count and list are emptied before the box opens, so the contacts of the new pulse meet
        // an empty list. The box is open for 0.02 s and shut for 0.3 s, about three pulses a
        // second.
        Satellite_HitSoundNum = 0;
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjSatellite) BoxCollider_ObjSatellite->setEnabled(true);
        co_await Wait(0.02f);
        if (BoxCollider_ObjSatellite) BoxCollider_ObjSatellite->setEnabled(false);
        co_await Wait(0.3f);
    }
}

void C_Battle_AllyUnit_Satellite::OnContactEnter(engine::Collider& other) {
    engine::GameObject* touched = other.gameObject();
    C_Battle_EnemyUnit* enemy = nullptr;
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *touched, enemy)) return;
    // Only the fused satellite keeps its animation (and its pulse) running through its hits.
    auto pose = [this] {
        // StopAllRoutines would also end the pulse, and the attack pose restarts only the motion
        // loop, so look 7 must leave before it.
        if (AU::ApplyID_Satellite == 7) return;
        StopAllRoutines();
        StartRoutine("Play_Satellite_MotionAttack", Play_Satellite_MotionAttack());
    };

    if (AU::UnitApply_SatelliteExplosionArea > 0.0f) {
        pose();
        // An empty explosion pool skips the blast; the hit list keeps the enemy for this contact.
        engine::GameObject* blast = ally_pools::Take(BattleBoard::List_ExplosionAlly_Empty);
        if (!blast) return;
        const engine::Vec3 at = touched->transform().position();
        blast->transform().setPosition({at.x, at.y, 10.0f});
        blast->SetActive(true);
        C_Battle_AllyExplosion* ex = C_Battle_AllyExplosion::Adopt(BattleBoard::List_ExplosionAlly_Empty, blast);
        if (!ex) return;
        ex->ExplosionAttack({.explosionId = 5,
                             .magicId = 4,
                             .damage = AU::UnitApply_SatelliteDamage,
                             .criRan = AU::UnitApply_Satellite_CriRan,
                             .criMul = AU::UnitApply_Satellite_CriMultiplier,
                             .area = AU::UnitApply_SatelliteExplosionArea,
                             .sv4 = 10004.0f});
        return;
    }

    // Counting from 0, hits one to four play the sound and the fifth is silent, until a routine
    // sets the count back to 0.
    if (Satellite_HitSoundNum <= 3) {
        ++Satellite_HitSoundNum;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 4);
    }
    pose();
    // The hit rule can admit an object without filling in an enemy; the pose and sound still play,
    // but there is nothing to damage.
    if (enemy)
        enemy->Unit_Damage(Hit{.magicId = 4,
                               .damage = AU::UnitApply_SatelliteDamage,
                               .criRan = AU::UnitApply_Satellite_CriRan,
                               .criMul = AU::UnitApply_Satellite_CriMultiplier,
                               .sv4 = 10004.0f});
}
