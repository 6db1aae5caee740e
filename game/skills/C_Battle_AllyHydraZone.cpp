/*
 * Runs a pulsing aura with two endless routines: one opens the hit box briefly and the other fades
 * the green sprite up and down. Each pulse empties the id list before opening the box, and
 * OnContactEnter passes that list to the admission check before it deals a hit.
 */
#include "game/skills/C_Battle_AllyHydraZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/projectiles/AllyHitRule.h"

using ally_attack::Hit;
using engine::Wait;

void C_Battle_AllyHydraZone::Start_HydraZone() {
    if (BoxCollider_ObjHydraZone) BoxCollider_ObjHydraZone->setEnabled(false);
    StartRoutine("Play_HydraZone_Attack", Play_HydraZone_Attack());
    StartRoutine("Play_HydraZone_Animation", Play_HydraZone_Animation());
}

engine::Routine C_Battle_AllyHydraZone::Play_HydraZone_Attack() {
    for (;;) {
        // Without this, ids from the last pulse would still be listed when the box opens again.
        // Pulses start 1.02 seconds apart.
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjHydraZone) BoxCollider_ObjHydraZone->setEnabled(true);
        co_await Wait(0.02f);
        if (BoxCollider_ObjHydraZone) BoxCollider_ObjHydraZone->setEnabled(false);
        co_await Wait(1.0f);
    }
}

engine::Routine C_Battle_AllyHydraZone::Play_HydraZone_Animation() {
    // A slow breath: 0.25 up to 0.5 and back, each turning value shown twice.
    int i = 5;
    // Matches i = 5, since the rising alpha is i / 20. At i = 11 it turns: 0.5 is shown again with
    // i = 0, and falling uses (10 - i) / 20, so i = 1 gives 0.45. A full breath is twelve steps of
    // 0.11 seconds.
    float a = 0.25f;
    bool rising = true;
    for (;;) {
        if (SpriteRenderer_HydraZone) SpriteRenderer_HydraZone->setColor({0.0f, 1.0f, 0.0f, a});
        co_await Wait(0.11f);
        i += 1;
        if (rising) {
            if (i <= 10) {
                a = static_cast<float>(i) / 20.0f;
            } else {
                i = 0;
                a = 0.5f;
                rising = false;
            }
        } else if (i <= 5) {
            a = static_cast<float>(10 - i) / 20.0f;
        } else {
            i = 5;
            a = 0.25f;
            rising = true;
        }
    }
}

void C_Battle_AllyHydraZone::OnContactEnter(engine::Collider& other) {
    C_Battle_EnemyUnit* enemy = nullptr;
    if (!ally_hit::Admit(List_EnemyUnitID_Damage, *other.gameObject(), enemy) || !enemy) return;
    enemy->Unit_Damage(Hit{.magicId = 56, .damage = 1.0f, .criMul = 1.0f, .sv1 = 100191.0f});
}
