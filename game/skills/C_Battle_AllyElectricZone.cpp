/*
 * Runs an aura in two forms, each made of two endless routines: one opens and closes the hit box,
 * the other changes the sprite. They share the box, the list of enemy ids already hit, the current
 * damage and a sound counter, and OnContactEnter uses all but the box to turn a contact into a
 * sound and a hit. In the electric form the attack routine sets the damage. In the fire ring the
 * animation routine sets both damage and box size, so a hit's strength follows the step being
 * shown.
 */
#include "game/skills/C_Battle_AllyElectricZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>

using ally_attack::Hit;
using AU = C_Battle_AllyUnit;
using DB = Z_Database;
using engine::Wait;

namespace {

// The fire ring's fifteen steps: the damage factor a step sets (0 keeps the last one) and the
// hit box's width and height; the frame of step k is k + 1, the last step shows nothing.
struct RingStep {
    float damageFactor;
    float box;
};
// Factors carry forward: steps 0 to 2 use 1, 3 and 4 use 1.5, 5 and 6 use 3, 7 and 8 use 4.5, and
// from 9 on 6. The box shrinks to zero width and height for the last three steps, although the
// first two of those still show a frame.
constexpr std::array<RingStep, 15> kRing = {{{1.0f, 1.1f},
                                             {0.0f, 1.5f},
                                             {0.0f, 1.9f},
                                             {1.5f, 2.6f},
                                             {0.0f, 3.8f},
                                             {3.0f, 3.9f},
                                             {0.0f, 4.0f},
                                             {4.5f, 4.2f},
                                             {0.0f, 4.3f},
                                             {6.0f, 4.35f},
                                             {0.0f, 4.38f},
                                             {0.0f, 4.4f},
                                             {0.0f, 0.0f},
                                             {0.0f, 0.0f},
                                             {0.0f, 0.0f}}};

// Only ids 1 to 4 have a picture; any other id gives null, and slot 0 is not used.
const engine::Sprite* ZoneFrame(const Z_Database::SpriteList<5>& list) {
    const int id = AU::ApplyID_ElectricZone;
    return id > 0 && id < 5 ? list[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace

void C_Battle_AllyElectricZone::SetBoxSize(float xy) {
    if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->size = {xy, xy, 4.0f};
}

void C_Battle_AllyElectricZone::Start_ElectricZone() {
    // Begins from a closed box, so that the first pulse opens it anew.
    if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(false);
    StartRoutine("Play_ElectricZone_Attack", Play_ElectricZone_Attack());
    StartRoutine("Play_ElectricZone_Animation", Play_ElectricZone_Animation());
}

void C_Battle_AllyElectricZone::Start_FireRing() {
    if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(false);
    // The electric routines use the same box, sprite and damage; left running, they would
    // overwrite what the ring sets.
    StopRoutine("Play_ElectricZone_Attack");
    StopRoutine("Play_ElectricZone_Animation");
    StartRoutine("Play_FireRing_Attack", Play_FireRing_Attack());
    StartRoutine("Play_FireRing_Animation", Play_FireRing_Animation());
}

engine::Routine C_Battle_AllyElectricZone::Play_ElectricZone_Attack() {
    for (;;) {
        // Read again for every pulse, so a changed damage value applies from the next pulse on.
        ElectricZone_ApplyDamage = AU::UnitApply_ElectricZoneDamage;
        ElectricZone_HitSoundNum = 0;
        // Emptied before the box opens, so an enemy hit by the last pulse can be admitted again in
        // this one.
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(true);
        co_await Wait(0.02f);
        if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(false);
        // The box is open for 0.02 seconds and closed for this delay, so pulses start
        // ElectricZone_ADelay + 0.02 seconds apart.
        co_await Wait(ElectricZone_ADelay);
    }
}

engine::Routine C_Battle_AllyElectricZone::Play_ElectricZone_Animation() {
    for (;;) {
        for (const auto* list : {&DB::SpriteList_ElectricZoneA, &DB::SpriteList_ElectricZoneB, &DB::SpriteList_ElectricZoneC}) {
            // The frame is looked up at each step, so a new zone id shows at the next picture
            // change.
            if (SpriteRenderer_ElectricZone) SpriteRenderer_ElectricZone->setSprite(ZoneFrame(*list));
            co_await Wait(ElectricZone_AniDelay);
        }
    }
}

engine::Routine C_Battle_AllyElectricZone::Play_FireRing_Attack() {
    for (;;) {
        ElectricZone_HitSoundNum = 0;
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(true);
        // Here the delay is the time the box stays open, with a fixed gap of 0.1 seconds after it.
        // This loop is not tied to the animation's steps, so a window may begin at any size of the
        // ring.
        co_await Wait(ElectricZone_ADelay);
        if (BoxCollider_ObjElectricZone) BoxCollider_ObjElectricZone->setEnabled(false);
        co_await Wait(0.1f);
    }
}

engine::Routine C_Battle_AllyElectricZone::Play_FireRing_Animation() {
    for (;;) {
        for (std::size_t k = 0; k < kRing.size(); ++k) {
            if (k == 0 && Script_SoundManager) Script_SoundManager->PlaySound("Etc", 29);
            // With a base damage of 10, step 3 sets 15, step 4 keeps it and step 5 sets 30. The
            // base is read only on steps with a factor.
            if (kRing[k].damageFactor != 0.0f) ElectricZone_ApplyDamage = AU::UnitApply_ElectricZoneDamage * kRing[k].damageFactor;
            // The last step has no frame of its own: it shows the transparent sprite for 0.9
            // seconds as a pause. A full round takes 14 x 0.052 + 0.9, about 1.63 seconds.
            const bool last = k + 1 == kRing.size();
            if (SpriteRenderer_ElectricZone)
                SpriteRenderer_ElectricZone->setSprite(last ? DB::Sprite_Trans : DB::SpriteList_FireRing[k + 1]);
            SetBoxSize(kRing[k].box);
            co_await Wait(last ? 0.9f : 0.052f);
        }
    }
}

void C_Battle_AllyElectricZone::OnContactEnter(engine::Collider& other) {
    C_Battle_EnemyUnit* enemy = nullptr;
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy)) return;
    // Only the first four admitted contacts of a window make a sound, as the counter passes from 0
    // to 4; the attack routines set it back to zero.
    if (ElectricZone_HitSoundNum <= 3) {
        ++ElectricZone_HitSoundNum;
        if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", AU::ApplyID_ElectricZoneSound);
    }
    // An admitted contact may come without an enemy unit; it has made its sound but takes no
    // damage here.
    if (!enemy) return;
    // Taken before the hit, so only earlier hits add to the damage. With a ratio of 0.1 and three
    // earlier hits the factor is 1.3, and the count then becomes 4. It stops at 10, which would
    // give a factor of 2.
    const int c = enemy->ElectricZoneDamagePlus_Count;
    enemy->Unit_Damage(Hit{.magicId = 8,
                           .damage = ElectricZone_ApplyDamage *
                                     (1.0f + AU::UnitApply_ElectricZoneDamagePlusRatioNum * static_cast<float>(c)),
                           .criRan = AU::UnitApply_ElectricZone_CriRan,
                           .criMul = AU::UnitApply_ElectricZone_CriMultiplier,
                           .sv1 = AU::SpecialValue_ElectricZone});
    enemy->ElectricZoneDamagePlus_Count = engine::Clamp(c + 1, 0, 10);
}
